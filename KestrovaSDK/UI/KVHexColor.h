#pragma once

#include <optional>
#include <string>

#include "UI/KVGeometry.h"

namespace kv {

// Reads a colour written as an optional "#" and three or six hexadecimal digits
// ("#abc" stands for "#aabbcc"), at the given alpha. Any other text, a length
// other than 3 or 6 digits included, reads as no colour.
std::optional<KVColor> parseHexColor(const std::string& text, float alpha = 1.0f);

}  // namespace kv
