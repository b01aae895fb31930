// "pieces1.dat" (shapes at map scale, 76 bytes a record) and "pieces2.dat"
// (shapes at well scale, 84 bytes a record): 85 records each, record n =
// shape n, little-endian, no header.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "game/shapes.h"

constexpr std::size_t kBoardShapeRecordSize = 76;
constexpr std::size_t kWellShapeRecordSize = 84;
constexpr std::int32_t kMostShapePixels = 1000;

using ShapeTable = std::array<BoardShape, kShapeCount + 1>;
using WellShapeTable = std::array<WellShape, kShapeCount + 1>;

// Reading stops at the first record that is missing, holds a crystal count
// outside 1..7, or a position, correction or size outside -1000..1000 pixels
// (the crystals read of a refused record are not kept); what was not read
// stays zero. `between` runs after every 20th
// record. The answer tells whether every record was read.
bool Decode_Board_Shapes(std::span<const std::uint8_t> bytes, ShapeTable& shapes,
                         const std::function<void()>& between = {});
bool Decode_Well_Shapes(std::span<const std::uint8_t> bytes, WellShapeTable& shapes,
                        const std::function<void()>& between = {});
std::vector<std::uint8_t> Encode_Board_Shapes(const ShapeTable& shapes);
std::vector<std::uint8_t> Encode_Well_Shapes(const WellShapeTable& shapes);

// Reads both files into BoardShapes and WellShapes, stopping at the first
// fault: a fault in the first file leaves the well shapes unread.
void Load_Pieces(const std::string& pieces1_path, const std::string& pieces2_path,
                 const std::function<void()>& between = {});
