#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kv {

// The client's own JSON files in its state folder: the user defaults, the
// cache's entries and the secure store's files. A file that cannot be used
// (not a regular file, too large, not JSON, nested deeper than the client
// reads, not the kind of value its store keeps) reads as missing, so its
// store starts empty and the next good write replaces it. The log names the
// file and what is wrong with it, once, until the file is good again.
namespace stateFile {

constexpr size_t kMaxBytes = 16u << 20;

enum class Holds { anyValue, object };

// The file's value; none when it is missing or cannot be used.
std::optional<nlohmann::json> read(const std::string& path, Holds holds = Holds::anyValue);
// Writes the text atomically (files::writeAtomically): a FIFO or a device in
// the file's place is replaced, never written through.
bool write(const std::string& path, const std::string& text, mode_t mode = 0600);
// Logs, once until the file is read or written well again, that the file
// cannot be used and why ("it is a FIFO").
void reportUnusable(const std::string& path, const std::string& problem);

}  // namespace stateFile
}  // namespace kv
