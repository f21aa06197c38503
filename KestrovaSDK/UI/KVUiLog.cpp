/*
 * Writes one line to the logger of the platform current at the call.
 */
#include "UI/KVUiLog.h"

#include "Platform/KVPlatform.h"

namespace kv {

void uiLog(const std::string& line) { Platform::current().logger().log(line); }

}  // namespace kv
