/*
 * Once a frame, Update picks the voice to follow: the running take's if there is one, else the
 * live one. Follow turns that voice and the song's melody into a new view_ on the music's clock,
 * and Show sends it to the strip as the text Drawing makes. Follow has to run before Show, which
 * draws whatever view_ holds. The melody is fetched when following begins or the song changes, not
 * each frame.
 */
#include "recording/PitchLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace recording {

namespace {

// The note of the melody sounding at `t`, else of the one nearest in time; 0 without notes.
int ReferenceNote(const std::vector<pitch::MelodyNote>& bars, double t) {
    int note = 0;
    double nearest = INFINITY;
    for (const pitch::MelodyNote& bar : bars) {
        // Zero while the bar sounds, so a sounding bar wins. At 2.4 s, between a bar ending at 2.0
        // and one starting at 3.0, the distances are 0.4 and 0.6 and the first is taken; on a tie
        // the earlier one in the list stays.
        const double distance =
            t < bar.startSeconds ? bar.startSeconds - t : std::max(0.0, t - bar.endSeconds);
        if (distance < nearest) {
            nearest = distance;
            note = bar.note;
        }
    }
    return note;
}

// The clamp ends a bar that reaches past the view at the strip's edge, and keeps the text at five
// characters, well inside the buffer.
void Append(std::string& out, double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", std::clamp(value, 0.0, 1.0));
    out += text;
}

}  // namespace

PitchLine::PitchLine(platform::FrameLoop& loop, MicrophoneRecorder& recorder,
                     platform::KeyValueStore& preferences)
    : loop_(loop), recorder_(recorder), preferences_(preferences) {
    update_ = loop_.AddUpdate([this](double) { Update(); });
}

PitchLine::~PitchLine() {
    loop_.RemoveUpdate(update_);
}

void PitchLine::Update() {
    const bool wanted = preferences_.GetIntOr(kShownKey, 1) != 0;
    // Called even when the strip is hidden, since passing false is what ends the live listening.
    recorder_.FollowLive(wanted && preferences_.GetIntOr(kSingAlongKey, 0) != 0);
    const platform::CaptureClip* clip = recorder_.Capture();
    if (!wanted || (clip == nullptr && !recorder_.IsFollowingLive())) {
        // Makes the next take or live song fetch its melody afresh.
        following_ = false;
        Show(false);
        return;
    }
    // A take uses -1 in place of a start frame, so going from live singing to a take also counts
    // as a change and fetches the melody again.
    const std::int64_t song = clip == nullptr ? recorder_.LiveSong() : -1;
    if (!following_ || song != song_) {
        following_ = true;
        song_ = song;
        melody_ = melodyOfSong ? melodyOfSong() : pitch::SongMelody{};
    }
    if (clip == nullptr) {
        const std::optional<double> now = recorder_.LiveNow();
        if (now)
            Follow(recorder_.LivePitch(), *now, 0.0);
        Show(now.has_value());
        return;
    }
    const std::optional<std::int64_t> lead = recorder_.SongLead();
    if (!lead) {
        Show(false);
        return;
    }
    // With 96000 frames captured at 48000 a second and a lead of 24000, the music stands at 1.5 s
    // and the shift is 0.5 s, so a voice point at 2.0 s of the capture lands at 1.5 s.
    const double rate = clip->Rate();
    // The music heard with the newest sample the microphone gave.
    Follow(recorder_.TakePitch(), static_cast<double>(clip->WritePosition() - *lead) / rate,
           static_cast<double>(*lead) / rate);
    Show(true);
}

void PitchLine::Follow(const std::vector<pitch::PitchTracker::Point>& points, double now,
                       double shift) {
    View view;
    view.from = now - kBehindSeconds;
    view.to = now + kAheadSeconds;
    for (const pitch::MelodyNote& note : melody_.notes)
        if (note.endSeconds > view.from && note.startSeconds < view.to)
            view.bars.push_back(note);
    if (view.bars.empty()) {
        // With no bar in the span the last range is kept, so the scale does not jump during a
        // pause in the melody; 55 to 79 serves until there has been one. Equal notes mark a view
        // never filled.
        view.lowNote = view_.lowNote != view_.highNote ? view_.lowNote : 55;
        view.highNote = view_.lowNote != view_.highNote ? view_.highNote : 79;
    } else {
        const auto [low, high] =
            std::minmax_element(view.bars.begin(), view.bars.end(),
                                [](const auto& a, const auto& b) { return a.note < b.note; });
        view.lowNote = low->note - kMarginNotes;
        view.highNote = high->note + kMarginNotes;
    }
    std::vector<Point> piece;
    // The binary search relies on the points being in time order; view.from is moved onto their
    // clock by adding the shift.
    const auto first =
        std::lower_bound(points.begin(), points.end(), view.from + shift,
                         [](const auto& point, double seconds) { return point.seconds < seconds; });
    for (auto at = first; at != points.end(); ++at) {
        const auto& point = *at;
        const double t = point.seconds - shift;
        if (t > now)
            break;
        // An unvoiced point closes the current piece, so the line breaks there instead of bridging
        // the gap.
        if (!point.Voiced()) {
            if (!piece.empty())
                view.voice.push_back(std::move(piece));
            piece.clear();
            continue;
        }
        const int reference = ReferenceNote(view.bars, t);
        // Shifts by whole octaves to within six semitones of the reference. A voice at 50 against
        // a bar at 64 gives -14 / 12, rounded to -1, and is drawn at 62.
        const float folded =
            reference == 0 ? point.note
                           : point.note - 12.0f * std::round((point.note - reference) / 12.0f);
        piece.push_back({t, folded});
    }
    if (!piece.empty())
        view.voice.push_back(std::move(piece));
    view_ = std::move(view);
}

void PitchLine::Show(bool shown) {
    if (shown != shown_) {
        shown_ = shown;
        // Drawing returns at least "/", so an emptied drawn_ differs from it and the text is set
        // again when the strip comes back.
        drawn_.clear();
        if (strip != nullptr)
            strip->SetActive(shown);
    }
    if (!shown || strip == nullptr)
        return;
    std::string drawing = Drawing(view_);
    if (drawing != drawn_) {
        drawn_ = std::move(drawing);
        strip->SetText(drawn_);
    }
}

std::string PitchLine::Drawing(const View& view) {
    const double span = view.to - view.from;
    const double notes = view.highNote - view.lowNote;
    // Avoids dividing by zero below, as for a default View.
    if (span <= 0.0 || notes <= 0.0)
        return "/";
    const auto x = [&](double t) { return (t - view.from) / span; };
    const auto y = [&](double note) { return (note - view.lowNote) / notes; };
    std::string out;
    // In a view from 10 to 14 s and notes 58 to 62, a bar at note 60 from 11 to 12 s becomes
    // "0.250,0.500,0.500".
    for (const pitch::MelodyNote& bar : view.bars) {
        if (!out.empty())
            out += ';';
        Append(out, x(bar.startSeconds));
        out += ',';
        Append(out, x(bar.endSeconds));
        out += ',';
        Append(out, y(bar.note));
    }
    out += '/';
    for (std::size_t i = 0; i < view.voice.size(); ++i) {
        if (i > 0)
            out += ';';
        for (std::size_t j = 0; j < view.voice[i].size(); ++j) {
            if (j > 0)
                out += ' ';
            Append(out, x(view.voice[i][j].seconds));
            out += ',';
            Append(out, y(view.voice[i][j].note));
        }
    }
    return out;
}

}  // namespace recording
