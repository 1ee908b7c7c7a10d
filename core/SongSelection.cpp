/*
 * Keeps the current song as a pointer and a number. Select and Clear go through Notify after a
 * real change, and Notify calls the subscribed listeners, which take no argument and read the new
 * state back from the object.
 */
#include "core/SongSelection.h"

#include <utility>
#include <vector>

namespace core {

void SongSelection::Select(ItemSong& song, std::int32_t position) {
    // Entries are compared by address, so choosing the same entry under the same number tells
    // nobody.
    if (itemSelected_ == &song && positionSong_ == position)
        return;
    itemSelected_ = &song;
    positionSong_ = position;
    Notify();
}

void SongSelection::Clear() {
    if (itemSelected_ == nullptr && positionSong_ == 0)
        return;
    itemSelected_ = nullptr;
    positionSong_ = 0;
    Notify();
}

SongSelection::Subscription SongSelection::Subscribe(Listener listener) {
    const Subscription subscription = next_++;
    listeners_.emplace(subscription, std::move(listener));
    return subscription;
}

void SongSelection::Unsubscribe(Subscription subscription) {
    listeners_.erase(subscription);
}

void SongSelection::Notify() const {
    // Looked up one by one, so that a listener may subscribe or unsubscribe while it is told.
    std::vector<Subscription> told;
    for (const auto& [subscription, listener] : listeners_)
        told.push_back(subscription);
    for (const Subscription subscription : told) {
        const auto found = listeners_.find(subscription);
        if (found == listeners_.end())
            continue;
        // Called through a copy, because a listener that unsubscribes itself erases its map entry
        // while it still runs.
        const Listener listener = found->second;
        listener();
    }
}

}  // namespace core
