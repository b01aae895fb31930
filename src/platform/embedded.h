// Resources compiled into the executable (pictures now, sound samples later),
// found by name. An unknown name gives an empty span.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

std::span<const std::uint8_t> Embedded_Resource(std::string_view name);
