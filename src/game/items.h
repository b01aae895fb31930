// Bonus items 1..22: the colour of the crystal that carries each kind, its
// class (1..8 treasures, 9 poison, 10 Cursed Amulet, 11 shield) and points.
#pragma once

#include <array>
#include <cstdint>

constexpr int kItemKinds = 22;
constexpr int kTreasureKinds = 16;

constexpr std::array<std::int32_t, kItemKinds + 1> ItemColour = {
    0, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 2, 3, 4, 6, 5, 6};
constexpr std::array<std::int32_t, kItemKinds + 1> ItemClass = {
    0, 2, 4, 1, 5, 8, 5, 8, 2, 3, 4, 1, 6, 7, 3, 6, 7, 9, 9, 10, 10, 11, 11};
constexpr std::array<std::int32_t, kItemKinds + 1> ItemPoints = {
    0,   100, 300, 50,  400, 1000, 400, 1000, 100,  200,   300,  50,
    500, 750, 200, 500, 750, -500, -500, -1000, -1000, 2000, 2000};

// Glitter phase of the item picture for ItemFrame 0..12.
constexpr std::array<std::int32_t, 13> GlitterFrames = {1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1};

constexpr bool Is_Item_Kind(int kind) { return kind >= 1 && kind <= kItemKinds; }
