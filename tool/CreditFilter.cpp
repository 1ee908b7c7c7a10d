#include "tool/CreditFilter.h"

#include "core/Utf8Text.h"

namespace {

std::string WithoutBreaks(std::string text) {
    for (std::size_t at; (at = text.find("<b>")) != std::string::npos;)
        text.erase(at, 3);
    return text;
}

}  // namespace

void CreditFilter::Apply(Fragments& fragments, const std::string& joined) const {
    for (const auto& phrase : whole_) {
        if (joined.find(phrase) != std::string::npos)
            RemoveWhole(fragments, phrase);
    }
    for (const auto& phrase : part_)
        RemovePart(fragments, phrase);
}

void CreditFilter::RemoveWhole(Fragments& fragments, const std::string& phrase) const {
    const std::string lowerPhrase = Utf8Text::Lower(phrase);
    std::size_t j = 0;
    while (j < fragments.size()) {
        if (Utf8Text::Lower(Utf8Text::Trim(fragments[j].data)) == lowerPhrase) {
            log_.Info("Remove1 " + std::to_string(j));
            fragments.erase(fragments.begin() + static_cast<std::ptrdiff_t>(j));
            continue;
        }
        if (j + 1 < fragments.size() && RemoveRunAt(fragments, j, lowerPhrase))
            continue;
        ++j;
    }
}

bool CreditFilter::RemoveRunAt(Fragments& fragments, std::size_t j,
                               const std::string& lowerPhrase) const {
    const std::size_t phraseLength = Utf8Text::Length(lowerPhrase);
    std::string joinedRun;
    for (std::size_t n = 1;; ++n) {
        joinedRun += fragments[j + n - 1].data;
        const std::string run = Utf8Text::Lower(Utf8Text::Trim(WithoutBreaks(joinedRun)));
        if (run == lowerPhrase) {
            for (std::size_t i = 0; i < n; ++i)
                log_.Info("Remove2 " + std::to_string(j + i));
            const auto first = fragments.begin() + static_cast<std::ptrdiff_t>(j);
            fragments.erase(first, first + static_cast<std::ptrdiff_t>(n));
            return true;
        }
        const std::size_t runLength = Utf8Text::Length(run);
        if (runLength >= phraseLength)
            return false;
        const std::string_view start = Utf8Text::Prefix(lowerPhrase, runLength);
        log_.Info("Remove3 " + std::string(start));
        // A run grows while it reads the start of the phrase, and never takes in the last
        // fragment of the list.
        if (run != start || j + n + 1 >= fragments.size())
            return false;
    }
}

void CreditFilter::RemovePart(Fragments& fragments, const std::string& phrase) {
    const std::string lowerPhrase = Utf8Text::Lower(phrase);
    std::erase_if(fragments, [&](const MidiHelper::itemLirik& fragment) {
        return Utf8Text::Lower(fragment.data).find(lowerPhrase) != std::string::npos;
    });
}
