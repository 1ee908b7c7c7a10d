#pragma once

#include <QString>
#include <string>

namespace platform {

// The app's label markup as Qt rich text: "<color=#RRGGBB>…</color>" spans become font
// colours, line feeds become line breaks, "<<" is a single '<' shown as written (so that shown
// text never reads as a tag), and everything else is shown as written. Line feeds before the
// first word start no empty line: a lyric line opens with one.
class RichTextMarkup {
public:
    static QString ToQtRichText(const std::string& markup);
};

}  // namespace platform
