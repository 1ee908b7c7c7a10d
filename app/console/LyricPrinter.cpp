/*
 * Writes sung words out one event at a time. lineOpen_ remembers between calls whether the current
 * output line holds characters, so a repeated "/" adds no empty line and Finish can close the last
 * line.
 */
#include "app/console/LyricPrinter.h"

void LyricPrinter::Add(const midi::MidiEvent& event) {
    if (event.command != midi::command::kMeta)
        return;
    if (event.metaType != midi::meta::kText && event.metaType != midi::meta::kLyric)
        return;
    // Of several texts at one tick only the first is sung, as the lyric files do it.
    if (event.tick == lastTick_)
        return;
    lastTick_ = event.tick;
    const std::string_view text = event.text;
    if (text.empty() || text[0] == '@' || text[0] == '%')
        return;
    for (char c : text) {
        if (c == '/' || c == '\n' || c == '\r') {
            if (lineOpen_)
                std::fputc('\n', out_);
            lineOpen_ = false;
        } else if (c == '\\') {
            // An open line needs one feed to end it and a second for the blank line.
            std::fputs(lineOpen_ ? "\n\n" : "\n", out_);
            lineOpen_ = false;
        } else {
            std::fputc(c, out_);
            lineOpen_ = true;
        }
    }
    std::fflush(out_);
}

void LyricPrinter::Finish() {
    if (lineOpen_)
        std::fputc('\n', out_);
    lineOpen_ = false;
    std::fflush(out_);
}
