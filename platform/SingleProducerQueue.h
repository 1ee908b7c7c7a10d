#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>
#include <utility>

namespace platform {

// A fixed-capacity first-in first-out queue between one producing and one consuming thread that
// never waits, allocates or frees: the audio thread's way of handing things to the main thread
// and back. Each end may move to another thread only through a happens-before edge.
template <typename T, std::size_t Capacity>
class SingleProducerQueue {
public:
    // Producer only. False, leaving `item` untouched, when the queue is full.
    bool Push(T& item) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) == Capacity)
            return false;
        slots_[tail % Capacity] = std::move(item);
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Producer only: true when a Push would fail.
    bool Full() const {
        return tail_.load(std::memory_order_relaxed) - head_.load(std::memory_order_acquire) ==
               Capacity;
    }

    // Consumer only.
    std::optional<T> Pop() {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire))
            return std::nullopt;
        std::optional<T> item(std::move(slots_[head % Capacity]));
        head_.store(head + 1, std::memory_order_release);
        return item;
    }

private:
    std::array<T, Capacity> slots_{};
    std::atomic<std::size_t> head_{0};
    std::atomic<std::size_t> tail_{0};
};

}  // namespace platform
