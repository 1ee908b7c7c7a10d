#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pitch/MelodyNote.h"
#include "pitch/SongMelody.h"
#include "platform/FrameLoop.h"
#include "platform/KeyValueStore.h"
#include "platform/ui/Label.h"
#include "recording/MicrophoneRecorder.h"

namespace recording {

// The strip above the words while a take runs: the melody's notes of the next seconds as bars
// and the voice's pitch as a line, on the clock of the music as it was heard, so that a voice
// on the note draws on its bar. The voice is drawn in the octave of the melody. The strip
// changes only when what it shows changes. The preference kShownKey set to 0 hides it. With
// kSingAlongKey set to 1 it also shows, while a song plays without a take, the voice the
// microphone hears live.
class PitchLine {
public:
    static constexpr const char* kShownKey = "PitchLine";
    static constexpr const char* kSingAlongKey = "PitchLineWhileSingingAlong";
    static constexpr double kBehindSeconds = 1.0;
    static constexpr double kAheadSeconds = 3.0;
    // Notes shown above and below the bars.
    static constexpr int kMarginNotes = 2;

    // A voice point on the music's clock, in the melody's octave.
    struct Point {
        double seconds = 0.0;
        float note = 0.0f;
    };
    // What the strip shows: the music's time span, the notes from bottom to top, the bars in
    // the span and the voice's line up to the music heard, broken where it had no pitch.
    struct View {
        double from = 0.0;
        double to = 0.0;
        int lowNote = 0;
        int highNote = 0;
        std::vector<pitch::MelodyNote> bars;
        std::vector<std::vector<Point>> voice;
    };

    PitchLine(platform::FrameLoop& loop, MicrophoneRecorder& recorder,
              platform::KeyValueStore& preferences);
    PitchLine(const PitchLine&) = delete;
    PitchLine& operator=(const PitchLine&) = delete;
    ~PitchLine();

    // Set by the screen design: the strip, whose text is the drawing (see Drawing).
    platform::ui::Label* strip = nullptr;
    // Set by the scene: the melody of the song a take starts on.
    std::function<pitch::SongMelody()> melodyOfSong;

    // Shown: true while a take runs, or the singer sings along, and the moment the song
    // reached the speaker is known, unless the preference hides it.
    bool IsShown() const { return shown_; }
    // Whether the voice is followed while singing along, as the preference has it.
    bool SingAlong() const { return preferences_.GetIntOr(kSingAlongKey, 0) != 0; }
    void SetSingAlong(bool on) { preferences_.SetInt(kSingAlongKey, on ? 1 : 0); }
    const View& Shown() const { return view_; }
    // The view as the strip draws it, coordinates from 0 to 1 with three decimals: the bars as
    // "x0,x1,y" joined by ";", a "/", then the voice's pieces as "x,y" points joined by " ",
    // the pieces joined by ";"; y runs from the lowest note shown (0) to the highest (1).
    static std::string Drawing(const View& view);

private:
    void Update();
    // The view at the music's time `now` of the voice `points`, whose clock is `shift` seconds
    // ahead of the music's.
    void Follow(const std::vector<pitch::PitchTracker::Point>& points, double now, double shift);
    void Show(bool shown);

    platform::FrameLoop& loop_;
    MicrophoneRecorder& recorder_;
    platform::KeyValueStore& preferences_;
    platform::UpdateHandle update_ = 0;
    bool shown_ = false;
    bool following_ = false;
    std::int64_t song_ = -1;  // the song followed along, by its start frame
    pitch::SongMelody melody_;
    View view_;
    std::string drawn_;
};

}  // namespace recording
