#pragma once

#include <functional>
#include <string>

// The game's log. Lines of the game core carry the prefix "[QUARVL]: "; the
// shell's own lines and the sound engine's go out plain. Every line ends up
// in one sink: standard error unless a test has put its own in place.
namespace Log {

using Sink = std::function<void(const std::string& line)>;

// A line with the "[QUARVL]: " prefix, printf-style.
void game(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A line without prefix, printf-style.
void plain(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A finished line, as it stands.
void write(const std::string& line);

// Replaces the sink; an empty sink restores standard error. Returns the old one.
Sink setSink(Sink sink);

}  // namespace Log
