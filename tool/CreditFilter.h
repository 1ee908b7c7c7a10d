#pragma once

#include <string>
#include <vector>

#include "platform/Log.h"
#include "tool/MidiHelper.h"

namespace tool {

// Removes sequencer, studio and copyright credits from the fragments of one lyric file.
class CreditFilter {
public:
    using Fragments = std::vector<MidiHelper::itemLirik>;

    CreditFilter(const std::vector<std::string>& whole, const std::vector<std::string>& part,
                 platform::Log& log)
        : whole_(whole), part_(part), log_(log) {}

    // `joined` is the text of all fragments as read, which gates the whole-phrase pass.
    void Apply(Fragments& fragments, const std::string& joined) const;

private:
    // First pass for one phrase: fragments, or runs of them, that read the phrase. Log lines
    // name fragments by their index in the list as it stands after the removals before them.
    void RemoveWhole(Fragments& fragments, const std::string& phrase) const;
    // The length of the run of fragments from `first` on that reads the phrase, logging it as
    // the run at index `at`; 0 when there is none.
    std::size_t RunAt(const Fragments& fragments, std::size_t first, std::size_t at,
                      const std::string& lowerPhrase) const;
    // Second pass for one phrase: fragments that contain it.
    static void RemovePart(Fragments& fragments, const std::string& phrase);

    const std::vector<std::string>& whole_;
    const std::vector<std::string>& part_;
    platform::Log& log_;
};

}  // namespace tool
