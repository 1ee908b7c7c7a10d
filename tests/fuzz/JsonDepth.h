#pragma once

#include <cstddef>
#include <string_view>

namespace fuzz {

// The deepest nesting of objects and arrays in a JSON text, counting brackets outside strings.
// The JSON reader takes a NUL byte for the end of the text, and so does this.
inline int JsonDepth(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
            deepest = depth > deepest ? depth : deepest;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace fuzz
