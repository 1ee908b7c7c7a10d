#pragma once

#include <string>
#include <string_view>

// The text in small letters by the Unicode lower-case mapping of each character. Bytes that are
// not valid UTF-8 are kept as they are.
std::string LowerCase(std::string_view text);
