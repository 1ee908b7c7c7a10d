#include "midi/EventCursor.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "midi/MidiFile.h"

namespace midi {

namespace {

// Play order: by tick, ties by track. Without branches: which head goes first is hard to
// foresee when tracks take turns.
template <typename Head>
bool Before(const Head& a, const Head& b) {
    return (a.tick < b.tick) | ((a.tick == b.tick) & (a.track < b.track));
}

bool IsTextLike(std::uint8_t status, std::uint8_t metaType) {
    return status == command::kMeta && metaType >= 1 && metaType <= 15;
}

}  // namespace

// Range-for, the standard algorithms and the player step through it as an input iterator.
static_assert(std::input_iterator<EventCursor>);

EventCursor::EventCursor(const MidiFile& file) : file_(&file) {
    std::uint32_t events = 0;
    std::uint32_t payloads = 0;
    std::int32_t track = 0;
    for (const MidiFile::TrackEnd& end : file.trackEnds_) {
        Head head{events, end.events, payloads, track++, 0};
        if (Arrive(head)) {
            heads_.push_back(head);
        }
        events = end.events;
        payloads = end.payloads;
    }
    std::make_heap(heads_.begin(), heads_.end(),
                   [](const Head& a, const Head& b) { return Before(b, a); });
    if (!heads_.empty()) {
        FindRunner();
        Show();
    }
}

// Moves the head onto the first event from its `next` entry on, past carries; false when the
// track has no more.
inline bool EventCursor::Arrive(Head& head) const {
    const auto& events = file_->events_;
    for (; head.next < head.end; ++head.next) {
        const MidiFile::TrackEvent& event = events[head.next];
        head.tick += event.delta;
        if (event.status != 0) {
            return true;
        }
    }
    return false;
}

// Tracks mostly play several events in a row before another track's turn comes: the current
// track goes on as long as it stays ahead of the runner-up, and only then is the heap set in
// order again.
EventCursor& EventCursor::operator++() {
    Head& top = heads_.front();
    top.payload += file_->events_[top.next].payloads;
    ++top.next;
    if (Arrive(top)) {
        if (Before(top, runnerUp_)) {
            Show();
            return *this;
        }
        SiftDown(top);
    } else {
        const Head last = heads_.back();
        heads_.pop_back();
        if (heads_.empty()) {
            return *this;
        }
        SiftDown(last);
    }
    FindRunner();
    Show();
    return *this;
}

// The runner-up is the earlier of the top's children; with a single head nothing comes next.
void EventCursor::FindRunner() {
    constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
    if (heads_.size() == 1) {
        runnerUp_ = {0, 0, 0, 0, kNever};
    } else if (heads_.size() == 2 || Before(heads_[1], heads_[2])) {
        runnerUp_ = heads_[1];
    } else {
        runnerUp_ = heads_[2];
    }
}

// Puts the head at the top of the heap and lets it sink to its place.
void EventCursor::SiftDown(Head head) {
    const std::size_t size = heads_.size();
    std::size_t at = 0;
    for (std::size_t child = 1; child < size; child = 2 * at + 1) {
        if (child + 1 < size && Before(heads_[child + 1], heads_[child])) {
            ++child;
        }
        if (!Before(heads_[child], head)) {
            break;
        }
        heads_[at] = heads_[child];
        at = child;
    }
    heads_[at] = head;
}

// Makes the event at the top of the heap the current one.
inline void EventCursor::Show() {
    const Head& head = heads_.front();
    const MidiFile::TrackEvent& stored = file_->events_[head.next];
    event_.tick = head.tick;
    event_.track = head.track;
    if (stored.status < command::kSysEx) {
        event_.command = stored.status & 0xF0;
        event_.channel = stored.status & 0x0F;
        event_.data1 = stored.data1;
        event_.data2 = stored.data2;
        event_.metaType = 0;
        event_.text = {};
        event_.data = {};
        return;
    }
    const std::uint8_t* bytes = file_->data_.data();
    const MidiFile::Payload raw = file_->payloads_[head.payload];
    event_.command = stored.status;
    event_.channel = 0;
    event_.data1 = 0;
    event_.data2 = 0;
    event_.metaType = stored.status == command::kMeta ? stored.data1 : 0;
    event_.data = {bytes + raw.at, raw.length};
    event_.text = {};
    if (IsTextLike(stored.status, stored.data1)) {
        const MidiFile::Payload text =
            stored.payloads > 1 ? file_->payloads_[head.payload + 1] : raw;
        event_.text = {reinterpret_cast<const char*>(bytes) + text.at, text.length};
    }
}

}  // namespace midi
