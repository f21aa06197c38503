#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

namespace kv {

// File helpers of the stores. Paths are plain local paths.
namespace files {

// Creates the folder and its parents; new folders get the mode. True when the
// folder exists afterwards.
bool makeDirectories(const std::string& path, mode_t mode = 0700);

// Writes the whole text to a temporary file beside the path with the mode,
// flushes it and renames it over the path: the old file stays whole until
// the new one is complete. False (old file untouched) on any failure.
bool writeAtomically(const std::string& path, const std::string& data, mode_t mode = 0600);

// The file's contents, or none when it is missing, cannot be read or is
// larger than the cap. Only a regular file is read, and it is opened so that
// nothing can make the read wait: a FIFO, a socket, a device or a folder in
// its place is refused. When the file is there but cannot be used, `problem`
// (when given) says what it is ("it is a FIFO", "it is larger than 4096
// bytes", ...); for a missing file it is left empty.
std::optional<std::string> read(const std::string& path, size_t maxBytes = 16u << 20,
                                std::string* problem = nullptr);
// What a file of that type is, in words ("a FIFO", "a folder", "a device").
std::string kindOf(mode_t mode);

bool exists(const std::string& path);
// True when the file is gone afterwards (also when it never existed).
bool remove(const std::string& path);

// A name safe as one path component: letters, digits, '-', '_', '.' and '~'
// stay, every other byte becomes %XX; "", "." and ".." are escaped too.
std::string safeName(const std::string& name);

std::string join(const std::string& folder, const std::string& name);

}  // namespace files
}  // namespace kv
