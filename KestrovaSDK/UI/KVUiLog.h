#pragma once

#include <string>

namespace kv {

// A line of the client's screens to the client's log.
void uiLog(const std::string& line);

}  // namespace kv
