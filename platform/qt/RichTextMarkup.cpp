/*
 * Converts label markup to HTML in one left-to-right pass: each turn of the loop takes an escape,
 * a colour tag, a close tag or a run of plain text off the front and appends its rich-text form. A
 * count of open spans decides whether a close tag counts as one or is shown as text, and closes at
 * the end whatever is still open.
 */
#include "platform/qt/RichTextMarkup.h"

#include <QColor>
#include <algorithm>
#include <string_view>

namespace platform {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";
constexpr std::string_view kEscapedOpen = "<<";
constexpr std::size_t kLongestColour = 32;

// The colour tag at the start of `text`, as its length and colour; 0 when there is none.
std::size_t ColourTag(std::string_view text, QColor& colour) {
    if (!text.starts_with(kOpen))
        return 0;
    // Colour names are short: looking no further keeps a text of many unclosed tags linear.
    const std::size_t end = text.substr(0, kOpen.size() + kLongestColour).find('>');
    if (end == std::string_view::npos)
        return 0;
    const std::string_view value = text.substr(kOpen.size(), end - kOpen.size());
    colour = QColor(QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
    // An unknown colour gives 0, so its tag is shown as text; "<color=red>" gives 11, the '>'
    // included.
    return colour.isValid() ? end + 1 : 0;
}

QString Escaped(std::string_view plain) {
    // Escaping comes first, or the <br> tags put in for line feeds would be escaped too.
    return QString::fromUtf8(plain.data(), static_cast<qsizetype>(plain.size()))
        .toHtmlEscaped()
        .replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

}  // namespace

QString RichTextMarkup::ToQtRichText(const std::string& markup) {
    QString html;
    int open = 0;
    bool wordsBegun = false;
    std::string_view rest = markup;
    while (!rest.empty()) {
        QColor colour;
        // Tested before the tags, so "<<color=red>" shows as "<color=red>".
        if (rest.starts_with(kEscapedOpen)) {
            html += QLatin1String("&lt;");
            wordsBegun = true;
            rest.remove_prefix(kEscapedOpen.size());
        } else if (const std::size_t tag = ColourTag(rest, colour)) {
            html += QLatin1String("<font color=\"") + colour.name() + QLatin1String("\">");
            ++open;
            rest.remove_prefix(tag);
        } else if (open > 0 && rest.starts_with(kClose)) {
            html += QLatin1String("</font>");
            --open;
            rest.remove_prefix(kClose.size());
        } else {
            // Plain text runs up to the next tag.
            const std::size_t next = rest.find('<', 1);
            const std::size_t length = next == std::string_view::npos ? rest.size() : next;
            std::string_view plain = rest.substr(0, length);
            rest.remove_prefix(length);
            if (!wordsBegun) {
                // A run of nothing but line feeds is dropped whole and leaves wordsBegun false, so
                // line feeds after a following colour tag are dropped too.
                plain.remove_prefix(std::min(plain.find_first_not_of('\n'), plain.size()));
                wordsBegun = !plain.empty();
            }
            html += Escaped(plain);
        }
    }
    for (; open > 0; --open)
        html += QLatin1String("</font>");
    return html;
}

}  // namespace platform
