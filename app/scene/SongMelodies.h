#pragma once

#include <string>

#include "core/AppControl.h"
#include "pitch/SongMelody.h"
#include "platform/ResourceStore.h"

// The melodies takes are scored against: a song resource's melody channel and the lines of its
// lyric resource, which the lyric window shows.
class SongMelodies {
public:
    SongMelodies(const core::AppControl& control, const platform::ResourceStore& resources)
        : control_(control), resources_(resources) {}

    // No notes for a song that cannot be loaded or has no melody channel.
    pitch::SongMelody Of(const std::string& fileMidi) const;

private:
    const core::AppControl& control_;
    const platform::ResourceStore& resources_;
};
