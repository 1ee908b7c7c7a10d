#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "core/ItemSong.h"

namespace core {

// The current song: the catalogue entry chosen last and its catalogue number. Whoever shows the
// current song subscribes and is told of every change.
class SongSelection {
public:
    using Listener = std::function<void()>;
    using Subscription = std::uint32_t;

    // The current entry, or none before the first choice.
    ItemSong* itemSelected() const { return itemSelected_; }
    // The catalogue number of the song started last; 0 before that, also while the first entry
    // is only taken as the default.
    std::int32_t positionSong() const { return positionSong_; }

    // Makes `song` the current song with the number `position`; the listeners are told when
    // either changed.
    void Select(ItemSong& song, std::int32_t position);
    // No current song, as when the catalogue its entry lay in is replaced.
    void Clear();

    Subscription Subscribe(Listener listener);
    void Unsubscribe(Subscription subscription);

private:
    void Notify() const;

    ItemSong* itemSelected_ = nullptr;
    std::int32_t positionSong_ = 0;
    Subscription next_ = 1;
    std::map<Subscription, Listener> listeners_;
};

}  // namespace core
