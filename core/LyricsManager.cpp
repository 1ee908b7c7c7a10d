/*
 * Cuts a lyric text into timed fragments numbered by display line, and redraws the label around
 * the fragment whose time was reported. Loading fills dataLyrics, zeroes both positions and starts
 * a rebuild at time 0, for which no fragment counts as sung. From then on a per-frame check
 * compares the position set from outside with the last one drawn. Each rebuild finds the current
 * line from the time it is given and gathers the fragments near it into a sung and an unsung run.
 */
#include "core/LyricsManager.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace core {

namespace {

constexpr const char* kRebuild = "RunPosLyrics";
// The fallback lights up only at an event at tick 1.
constexpr std::int64_t kNoLyricsPos = LyricFormat::kTimeOffset + 1;
constexpr std::size_t kLongLine = 36;

// Characters as the singer sees them: UTF-8 continuation bytes do not count.
std::size_t CharacterCount(std::string_view text) {
    // "é" is the two bytes C3 A9: C3 counts, A9 has the top bits 10 and does not.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

bool HasLineBreak(std::string_view text) {
    return text.find(LyricFormat::kLineBreak) != std::string_view::npos;
}

// The shown text as rich-text label markup, in one pass: every line-break marker becomes a line
// feed, and every other '<' is doubled so that no lyric text reads as a colour tag.
void AppendShown(std::string& markup, std::string_view text) {
    markup.reserve(markup.size() + text.size());
    const std::string_view marker = LyricFormat::kLineBreak;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '<') {
            markup += text[at];
        } else if (text.substr(at).starts_with(marker)) {
            markup += '\n';
            // The loop adds one more, so the three bytes of a marker are passed by 2 here and 1
            // there.
            at += marker.size() - 1;
        } else {
            markup += "<<";
        }
    }
}

// `shown` is markup already, each fragment made shown on its own: fragments that meet must not
// make a line-break marker between them ("<" then "b>").
void AppendColored(std::string& markup, std::string_view color, std::string_view shown) {
    markup += "<color=";
    markup += color;
    markup += '>';
    markup += shown;
    markup += "</color>";
}

}  // namespace

LyricsManager::LyricsManager(platform::FrameLoop& loop, const platform::ResourceStore& resources,
                             HighlightColor highlight, platform::ui::Label& label)
    : textLyrics(label),
      loop_(loop),
      resources_(resources),
      highlight_(std::move(highlight)),
      routines_(loop) {
    update_ = loop_.AddUpdate([this](double) { CheckPosition(); });
}

LyricsManager::~LyricsManager() {
    // The update captured this object's address, so it has to go before the object does.
    loop_.RemoveUpdate(update_);
}

void LyricsManager::InitFromRes(const std::string& fileName) {
    if (const auto text = resources_.LoadText(fileName))
        Init(*text);
}

void LyricsManager::Init(const std::string& dataStr, const char* noLyrics) {
    timePosition = 0;
    timePostion2 = 0;
    dataLyrics.clear();

    std::int32_t line = 0;
    std::size_t lineLength = 0;
    std::string_view rest = dataStr;
    while (!rest.empty()) {
        const auto end = std::min(rest.find('\n'), rest.size());
        const auto piece = rest.substr(0, end);
        // A last line without a line feed has `end` equal to the size, and one past that is more
        // than remove_prefix may take.
        rest.remove_prefix(std::min(end + 1, rest.size()));

        const auto parsed = LyricFormat::ParseLine(piece);
        if (!parsed)
            continue;

        Lyric lyric{.pos = parsed->time, .line = 0, .data = std::string(parsed->text)};
        // The length tested is that of the fragments before this one: after two of 20 characters
        // it is 40, so a third fragment gets the marker.
        if (lineLength >= kLongLine)
            lyric.data += LyricFormat::kLineBreak;
        if (HasLineBreak(lyric.data)) {
            ++line;
            lineLength = 0;
        } else {
            lineLength += CharacterCount(lyric.data);
        }
        lyric.line = line;
        dataLyrics.push_back(std::move(lyric));
    }
    if (dataLyrics.empty())
        dataLyrics.push_back({.pos = kNoLyricsPos, .line = 0, .data = noLyrics});

    StartRebuild(0);
}

void LyricsManager::Reset() {
    textLyrics.SetText("");
    dataLyrics.clear();
}

platform::Routine LyricsManager::RunPosLyrics(std::int64_t timePos) {
    const std::int32_t current = LineAt(timePos);
    std::string sung;
    std::string rest;
    for (const auto& lyric : dataLyrics) {
        if (lyric.pos <= timePos && (lyric.line == current - 1 || lyric.line == current)) {
            AppendShown(sung, lyric.data);
        } else if (lyric.line >= current && lyric.line <= current + 2) {
            AppendShown(rest, lyric.data);
        }
    }
    std::string markup;
    AppendColored(markup, highlight_(), sung);
    AppendColored(markup, kUnsungColor, rest);
    textLyrics.SetText(markup);
    co_return;
}

void LyricsManager::CheckPosition() {
    if (timePosition < 1 || timePosition == timePostion2)
        return;
    // Noted at once, so a position that stands still does not start a rebuild every frame.
    timePostion2 = timePosition;
    StartRebuild(timePosition);
}

void LyricsManager::StartRebuild(std::int64_t timePos) {
    enumerator = routines_.Start(kRebuild, RunPosLyrics(timePos));
}

std::int32_t LyricsManager::LineAt(std::int64_t timePos) const {
    if (timePos < 1)
        return -1;
    // Only an exact match counts: with fragments at 11557 and 11657, time 11600 gives -1. Of
    // several at one time, the first decides.
    const auto found = std::find_if(dataLyrics.begin(), dataLyrics.end(),
                                    [&](const Lyric& lyric) { return lyric.pos == timePos; });
    return found != dataLyrics.end() ? found->line : -1;
}

}  // namespace core
