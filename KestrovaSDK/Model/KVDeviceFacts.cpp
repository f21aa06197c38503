// The device facts of KVUtilities: the model name, the device identifier
// and the client's resource folder.
#include <array>
#include <mutex>
#include <random>

#include "Model/KVUtilities.h"
#include "Platform/KVFiles.h"
#include "Platform/KVPlatform.h"
#include "Platform/KVStateFile.h"

namespace kv {

namespace {

const char* const kDeviceIdFile = "device-id";

// Text of nothing but white space gives "", since find_first_not_of() then finds no start to cut
// from.
std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool isUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The id of a client that keeps nothing on disk: one per process.
std::mutex memoryIdMutex;
// Guarded by memoryIdMutex; empty means that no id has been made since the start or the last
// reset.
std::string memoryId;

void forgetMemoryId() {
  std::lock_guard<std::mutex> lock(memoryIdMutex);
  memoryId.clear();
}

}  // namespace

// Only exact matches are translated. A machine that is not listed comes back unchanged, so
// "iPhone9,9" stays "iPhone9,9".
std::string KVUtilities::modelName(const std::string& machine) {
  // Looked up in this order; "iPad2,4" shares the name of "iPad2,1".
  static const std::pair<const char*, const char*> names[] = {
      {"iPhone1,1", "iPhone 1G"},
      {"iPhone1,2", "iPhone 3G"},
      {"iPhone2,1", "iPhone 3GS"},
      {"iPhone3,1", "iPhone 4"},
      {"iPhone3,3", "Verizon iPhone 4"},
      {"iPhone4,1", "iPhone 4S"},
      {"iPhone5,1", "iPhone 5 (GSM)"},
      {"iPhone5,2", "iPhone 5 (GSM+CDMA)"},
      {"iPod1,1", "iPod Touch 1G"},
      {"iPod2,1", "iPod Touch 2G"},
      {"iPod3,1", "iPod Touch 3G"},
      {"iPod4,1", "iPod Touch 4G"},
      {"iPod5,1", "iPod Touch 5G"},
      {"iPad1,1", "iPad"},
      {"iPad2,1", "iPad 2 (WiFi)"},
      {"iPad2,2", "iPad 2 (GSM)"},
      {"iPad2,3", "iPad 2 (CDMA)"},
      {"iPad2,4", "iPad 2 (WiFi)"},
      {"iPad2,5", "iPad Mini (WiFi)"},
      {"iPad2,6", "iPad Mini (GSM)"},
      {"iPad2,7", "iPad Mini (GSM+CDMA)"},
      {"iPad3,1", "iPad 3 (WiFi)"},
      {"iPad3,2", "iPad 3 (GSM+CDMA)"},
      {"iPad3,3", "iPad 3 (GSM)"},
      {"iPad3,4", "iPad 4 (WiFi)"},
      {"iPad3,5", "iPad 4 (GSM)"},
      {"iPad3,6", "iPad 4 (GSM+CDMA)"},
      {"i386", "Simulator"},
      {"x86_64", "Simulator"},
  };
  for (const auto& [id, name] : names)
    if (machine == id) return name;
  return machine;
}

std::string KVUtilities::deviceModel() { return modelName(Platform::current().hostInfo().machine); }

// With a state folder the id is read from disk on each call and not cached here. Without one it
// lives in memory until a platform reset clears it, and the next call makes another.
std::string KVUtilities::deviceId() {
  const std::string folder = Platform::current().stateDir();
  if (!folder.empty()) return deviceIdInFolder(folder);
  static std::once_flag hooked;
  // Registered once, since each further registration would add another hook. forgetMemoryId()
  // takes memoryIdMutex itself, so this is done before the lock below is held.
  std::call_once(hooked, [] { Platform::addResetHook(forgetMemoryId); });
  std::lock_guard<std::mutex> lock(memoryIdMutex);
  if (memoryId.empty()) memoryId = makeDeviceId();
  return memoryId;
}

std::string KVUtilities::frameworkBundle() {
  return files::join(Platform::current().resourceDir(), "KestrovaSDK.bundle");
}

// Makes a random UUID in upper case: four 32-bit words fill the sixteen bytes, lowest byte first,
// and six fixed bits then mark the version and variant, which leaves 122 random bits.
std::string KVUtilities::makeDeviceId() {
  std::random_device source;
  std::array<std::uint8_t, 16> bytes;
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    const std::uint32_t word = source();
    for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
  }
  // The masks keep the random low bits: 0xAB in byte 6 becomes 0x4B, and 0xFF in byte 8 becomes
  // 0xBF. The text's 15th character is thus 4 and its 20th is 8, 9, A or B.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static const char hex[] = "0123456789ABCDEF";
  std::string id;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits, 36 characters in all.
    // They land at positions 8, 13, 18 and 23, where isDeviceId() looks for them.
    if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
    id += hex[bytes[i] >> 4];
    id += hex[bytes[i] & 15];
  }
  return id;
}

// Checks the shape only, not the version or variant bits. Lower-case digits fail, so
// deviceIdInFolder() replaces a stored id written that way.
bool KVUtilities::isDeviceId(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    if (hyphen ? text[i] != '-' : !isUpperHex(text[i])) return false;
  }
  return true;
}

// Returns the stored id when it is valid, else makes a new one and tries to store it. The new id
// is returned even if it did not reach the disk, in which case a later call makes a different one.
std::string KVUtilities::deviceIdInFolder(const std::string& folder) {
  const std::string path = files::join(folder, kDeviceIdFile);
  std::string problem;
  if (const auto kept = files::read(path, 4096, &problem)) {
    const std::string id = trim(*kept);
    if (isDeviceId(id)) return id;
    // Sends a readable file with a malformed id down the same path as a failed read: it is
    // reported, then replaced.
    problem = "it holds no device id";
  }
  // A new id then takes the place of whatever was there (a FIFO too).
  if (!problem.empty()) stateFile::reportUnusable(path, problem);
  const std::string id = makeDeviceId();
  // Folder and file are open to their owner only. The newline added here is what trim() takes off
  // at the next read.
  if (files::makeDirectories(folder, 0700)) stateFile::write(path, id + "\n", 0600);
  return id;
}

}  // namespace kv
