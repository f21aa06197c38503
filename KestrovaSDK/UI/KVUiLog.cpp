#include "UI/KVUiLog.h"

#include <cstdio>

namespace kv {

void uiLog(const std::string& line) { std::fprintf(stderr, "[Kestrova] %s\n", line.c_str()); }

}  // namespace kv
