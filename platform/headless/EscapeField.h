#pragma once

#include <string>
#include <string_view>

namespace platform {

// A text made safe for one tab-separated field of a line: backslash, tab, carriage return and
// line feed are written as \\, \t, \r and \n.
inline std::string EscapeField(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace platform
