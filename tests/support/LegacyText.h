#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

// The bytes of UTF-8 text in another encoding, for fixtures in legacy encodings.
inline std::string InLegacyEncoding(std::string_view utf8, const char* charset) {
    iconv_t converter = iconv_open(charset, "UTF-8");
    std::string out(utf8.size() * 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    iconv(converter, &in, &inLeft, &to, &toLeft);
    iconv(converter, nullptr, nullptr, &to, &toLeft);
    iconv_close(converter);
    out.resize(out.size() - toLeft);
    return out;
}
