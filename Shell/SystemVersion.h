#pragma once

#include <string>

// Version texts compared the way the system compares them: runs of digits by
// their numeric value, everything else character by character, so that
// "4.2.1" < "4.3" < "10.0". A text that is a prefix of the other is lower.
namespace SystemVersion {

// Negative, zero or positive as a is lower than, equal to or higher than b.
int compare(const std::string& a, const std::string& b);
bool isAtLeast(const std::string& version, const std::string& minimum);

}  // namespace SystemVersion
