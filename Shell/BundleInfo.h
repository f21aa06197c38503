#pragma once

#include <string>

// The bundle's information file "Info.ini" at the top of the content folder:
// key=value lines such as "CFBundleVersion=1.0".
namespace BundleInfo {

// The value of the key, or the fallback when the file or the key is missing.
std::string value(const std::string& key, const std::string& fallback);

}  // namespace BundleInfo
