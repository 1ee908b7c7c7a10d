// The lyric text file and the lyric window on any text: a line is taken exactly when it holds a
// fragment, a taken line is written back as it was read, and the window's markup always reads
// as its two colour spans, whose words come back as the fragments hold them.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LyricFormat.h"
#include "core/LyricsManager.h"
#include "platform/FrameLoop.h"
#include "platform/ResourceStore.h"
#include "platform/headless/ui/HeadlessElement.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {
using core::LyricFormat;
using core::LyricsManager;

using fuzz::Check;

constexpr std::string_view kHighlight = "#3A748A";
constexpr double kFrame = 1.0 / 60.0;
// The window is rebuilt at this many fragments' times at most, to keep each input quick.
constexpr std::size_t kMostPositions = 64;

class NoResources : public platform::ResourceStore {
public:
    std::optional<std::string> LoadText(std::string_view) const override { return std::nullopt; }
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view) const override {
        return std::nullopt;
    }
};

// Whether the line holds a fragment, by the file's layout: decimal digits, one space, the text.
bool HoldsFragment(std::string_view line) {
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos || space == 0)
        return false;
    std::string_view digits = line.substr(0, space);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    return digits.size() < 10 || (digits.size() == 10 && digits <= "4294967295");
}

void CheckLine(std::string_view line) {
    const auto parsed = LyricFormat::ParseLine(line);
    Check(parsed.has_value() == HoldsFragment(line), "a line is taken exactly when it holds one");
    if (!parsed)
        return;
    Check(parsed->time >= 0 && parsed->time <= LyricFormat::kLatestTime,
          "a fragment's time fits the file");
    std::string written;
    LyricFormat::AppendLine(written, parsed->time, parsed->text);
    const std::string_view digits = line.substr(0, line.find(' '));
    if (digits.size() == 1 || digits.front() != '0')
        Check(written == std::string(line) + "\n", "a fragment is written back as it was read");
    const auto again =
        LyricFormat::ParseLine(std::string_view(written).substr(0, written.size() - 1));
    Check(again && again->time == parsed->time && again->text == parsed->text,
          "a written fragment reads back the same");
}

// The words of the window's markup: its two colour spans, the first in the highlight and the
// second in white, with line feeds and doubled '<' inside; none when it does not read so.
std::optional<std::pair<std::string, std::string>> ReadWindow(std::string_view markup) {
    std::string words[2];
    const std::string_view colours[2] = {kHighlight, LyricsManager::kUnsungColor};
    for (int span = 0; span < 2; ++span) {
        const std::string open = "<color=" + std::string(colours[span]) + ">";
        if (!markup.starts_with(open))
            return std::nullopt;
        markup.remove_prefix(open.size());
        for (;;) {
            if (markup.empty())
                return std::nullopt;
            if (markup.starts_with("<<")) {
                words[span] += '<';
                markup.remove_prefix(2);
            } else if (markup.front() == '<') {
                if (!markup.starts_with("</color>"))
                    return std::nullopt;
                markup.remove_prefix(8);
                break;
            } else {
                words[span] += markup.front();
                markup.remove_prefix(1);
            }
        }
    }
    if (!markup.empty())
        return std::nullopt;
    return std::pair{words[0], words[1]};
}

// The fragment's words as the window shows them: every line-break marker a line feed.
std::string Shown(std::string_view data) {
    std::string shown;
    for (std::size_t at = 0; at < data.size(); ++at) {
        if (data.substr(at).starts_with(LyricFormat::kLineBreak)) {
            shown += '\n';
            at += LyricFormat::kLineBreak.size() - 1;
        } else {
            shown += data[at];
        }
    }
    return shown;
}

struct Window {
    Window()
        : lyrics(
              loop, resources, [] { return std::string(kHighlight); }, label) {}

    std::pair<std::string, std::string> At(std::int64_t time) {
        lyrics.timePosition = time;
        loop.Tick(kFrame);
        const auto read = ReadWindow(label.Text());
        Check(read.has_value(), "the window's markup reads as two colour spans");
        return *read;
    }

    platform::FrameLoop loop;
    NoResources resources;
    platform::ui::HeadlessElement label;
    LyricsManager lyrics;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::AsText(data, size));
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        CheckLine(std::string_view(text).substr(start, end - start));
        start = end + 1;
    }

    Window window;
    window.lyrics.Init(text);
    Check(ReadWindow(window.label.Text()).has_value(), "a loaded window reads as two spans");
    const std::vector<LyricsManager::Lyric> fragments = window.lyrics.dataLyrics;
    Check(!fragments.empty(), "a load always shows something");
    for (std::size_t k = 1; k < fragments.size(); ++k)
        Check(fragments[k].line - fragments[k - 1].line == 0 ||
                  fragments[k].line - fragments[k - 1].line == 1,
              "display lines follow each other");

    const std::size_t positions = std::min(fragments.size(), kMostPositions);
    for (std::size_t k = 0; k < positions; ++k) {
        const auto first = std::find_if(fragments.begin(), fragments.end(),
                                        [&](const auto& f) { return f.pos == fragments[k].pos; });
        // A time reported names its first fragment's line; times below 1 are never reported.
        if (fragments[k].pos < 1 || first != fragments.begin() + static_cast<std::ptrdiff_t>(k))
            continue;
        const auto [sung, rest] = window.At(fragments[k].pos);
        Check(sung.find(Shown(fragments[k].data)) != std::string::npos,
              "the window shows the fragment reported among the sung words");
    }

    // Each fragment alone comes back from the window as its words.
    Window single;
    for (std::size_t k = 0; k < positions; ++k) {
        std::string file;
        LyricFormat::AppendLine(file, fragments[k].pos, fragments[k].data);
        single.lyrics.Init(file);
        single.loop.Tick(kFrame);
        const auto read = ReadWindow(single.label.Text());
        Check(read && read->first.empty() && read->second == Shown(fragments[k].data),
              "a fragment's words come back from the window as they are");
    }
    return 0;
}
