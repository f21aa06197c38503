#pragma once

#include <cstddef>
#include <string>

namespace kv {

// The length of a UTF-8 text in UTF-16 code units (a character beyond the basic
// plane counts two), which is how the client counts characters. Bytes that do not
// form UTF-8 count one each.
size_t utf16Length(const std::string& utf8);

}  // namespace kv
