#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kv {

// Reads XML property lists (the host's kestrova.plist, the theme files) into
// JSON: dict → object, array → array, string and date → text, integer → integer,
// real → number, true/false → boolean, data → its Base64 text. No network, no
// DTD loading, and a document that declares entities is refused.
namespace plist {

std::optional<nlohmann::json> parse(const std::string& xml, std::string* error = nullptr);
// None when the file is missing or is not a valid property list.
std::optional<nlohmann::json> readFile(const std::string& path, std::string* error = nullptr);

}  // namespace plist
}  // namespace kv
