#include "tool/CreditLists.h"

#include "core/Utf8Text.h"
#include "tool/BuiltInCredits.h"

using core::Utf8Text;

namespace tool {

namespace {

[[noreturn]] void Fail(int number, const std::string& problem) {
    throw CreditLists::FormatError("line " + std::to_string(number) + ": " + problem);
}

}  // namespace

CreditLists CreditLists::Parse(std::string_view text) {
    CreditLists lists;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Skipped lines are counted too, so the number in an error message matches the line in the
        // file.
        ++number;
        // Done before the empty test, so that a blank line with a CRLF ending is still skipped.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        lists.AddEntry(line, number);
    }
    return lists;
}

void CreditLists::AddEntry(std::string_view line, int number) {
    if (!Utf8Text::IsValid(line))
        Fail(number, "not UTF-8 text");
    // Only the first tab separates; later ones belong to the phrase.
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos)
        Fail(number, "expected \"whole<TAB>phrase\" or \"part<TAB>phrase\"");
    const std::string_view kind = line.substr(0, tab);
    const std::string_view phrase = line.substr(tab + 1);
    if (phrase.empty())
        Fail(number, "empty phrase");
    if (kind == "whole") {
        // Fragments are trimmed before they are compared, so spaces at the ends never match.
        if (Utf8Text::Trim(phrase) != phrase)
            Fail(number, "whole phrase with spaces at its ends");
        whole.emplace_back(phrase);
    } else if (kind == "part") {
        part.emplace_back(phrase);
    } else {
        Fail(number, "unknown list \"" + std::string(kind) + "\" (expected whole or part)");
    }
}

CreditLists CreditLists::BuiltIn() {
    // The built-in text goes through the same checks, so a malformed entry there throws as well.
    return Parse(kBuiltInCredits);
}

}  // namespace tool
