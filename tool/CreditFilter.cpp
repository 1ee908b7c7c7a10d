#include "tool/CreditFilter.h"

#include "core/LyricFormat.h"
#include "core/Utf8Text.h"

using core::LyricFormat;
using core::Utf8Text;

namespace tool {

namespace {

// Appends text with every line-break marker taken out, also one that only closes in the
// appended text or that taking out another one forms.
void AppendWithoutBreaks(std::string& out, std::string_view text) {
    for (char c : text) {
        out += c;
        if (out.ends_with(LyricFormat::kLineBreak))
            out.resize(out.size() - LyricFormat::kLineBreak.size());
    }
}

// A fragment of only white space and line breaks adds nothing to what a run reads, unless more
// words follow it.
bool IsBlank(std::string_view data) {
    std::string text;
    AppendWithoutBreaks(text, data);
    return Utf8Text::Trim(text).empty();
}

// Takes white space at the front of a run's text away: it is trimmed when the run is read, and
// no later text can join it into a marker. Looks at a few bytes at a time (a white-space
// character takes at most three), so that the words after it are not read again.
void DropLeadingSpace(std::string& text) {
    constexpr std::size_t kWindow = 4;
    std::size_t begin = 0;
    for (;;) {
        const std::string_view window = std::string_view(text).substr(begin, kWindow);
        const auto skipped =
            static_cast<std::size_t>(Utf8Text::Trim(window).data() - window.data());
        if (skipped == 0)
            break;
        begin += skipped;
    }
    text.erase(0, begin);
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
    Fragments kept;
    kept.reserve(fragments.size());
    // A run that failed from a blank fragment fails from the next one too: it reads the same.
    bool runFails = false;
    for (std::size_t next = 0; next < fragments.size();) {
        const std::size_t at = kept.size();
        if (Utf8Text::Lower(Utf8Text::Trim(fragments[next].data)) == lowerPhrase) {
            log_.Info("Remove1 " + std::to_string(at));
            ++next;
            runFails = false;
            continue;
        }
        if (!runFails && next + 1 < fragments.size()) {
            if (const std::size_t length = RunAt(fragments, next, at, lowerPhrase)) {
                next += length;
                continue;
            }
            runFails = true;
        }
        runFails = runFails && IsBlank(fragments[next].data);
        kept.push_back(std::move(fragments[next]));
        ++next;
    }
    fragments = std::move(kept);
}

std::size_t CreditFilter::RunAt(const Fragments& fragments, std::size_t first, std::size_t at,
                                const std::string& lowerPhrase) const {
    const std::size_t phraseLength = Utf8Text::Length(lowerPhrase);
    std::string withoutBreaks;
    std::string run;
    for (std::size_t n = 1;; ++n) {
        const std::string& data = fragments[first + n - 1].data;
        // A blank fragment leaves the run reading as it did; only the end of the list can stop it.
        const bool sameRun = n > 1 && IsBlank(data);
        AppendWithoutBreaks(withoutBreaks, data);
        DropLeadingSpace(withoutBreaks);
        if (!sameRun) {
            run = Utf8Text::Lower(Utf8Text::Trim(withoutBreaks));
            if (run == lowerPhrase) {
                for (std::size_t i = 0; i < n; ++i)
                    log_.Info("Remove2 " + std::to_string(at + i));
                return n;
            }
            const std::size_t runLength = Utf8Text::Length(run);
            if (runLength >= phraseLength)
                return 0;
            const std::string_view start = Utf8Text::Prefix(lowerPhrase, runLength);
            log_.Info("Remove3 " + std::string(start));
            if (run != start)
                return 0;
        }
        // A run never takes in the last fragment of the list.
        if (first + n + 1 >= fragments.size())
            return 0;
    }
}

void CreditFilter::RemovePart(Fragments& fragments, const std::string& phrase) {
    const std::string lowerPhrase = Utf8Text::Lower(phrase);
    std::erase_if(fragments, [&](const MidiHelper::itemLirik& fragment) {
        return Utf8Text::Lower(fragment.data).find(lowerPhrase) != std::string::npos;
    });
}

}  // namespace tool
