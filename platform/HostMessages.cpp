/*
 * Carries messages from the sending threads to the main thread through a queue. Send appends and
 * wakes the loop, and the loop's update empties the queue and looks up each receiver by name. The
 * mutex guards the queue alone; the receivers are left to the main thread.
 */
#include "platform/HostMessages.h"

#include <utility>

HostMessages::HostMessages(platform::FrameLoop& loop, platform::Log& log) : loop_(loop), log_(log) {
    update_ = loop_.AddUpdate([this](double) { DeliverQueued(); }, 0,
                              [this] {
                                  std::lock_guard lock(queueMutex_);
                                  return !queue_.empty();
                              });
}

HostMessages::~HostMessages() {
    // The update and its condition capture this object, so they must go before it does.
    loop_.RemoveUpdate(update_);
}

void HostMessages::AddReceiver(const std::string& objectName, Receiver receiver) {
    receivers_[objectName] = std::move(receiver);
}

void HostMessages::RemoveReceiver(const std::string& objectName) {
    receivers_.erase(objectName);
}

void HostMessages::Send(const std::string& objectName, const std::string& method,
                        const std::string& message) {
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back({objectName, method, message});
    }
    // Called with the lock released: a wake handler that asks whether frames are wanted takes the
    // same mutex.
    loop_.Wake();
}

void HostMessages::DeliverQueued() {
    std::deque<Message> due;
    {
        std::lock_guard lock(queueMutex_);
        // Taking the whole queue lets receivers run unlocked; a message they send waits for the
        // next frame.
        due.swap(queue_);
    }
    for (const auto& message : due)
        Deliver(message);
}

void HostMessages::Deliver(const Message& message) {
    const auto receiver = receivers_.find(message.objectName);
    if (receiver == receivers_.end()) {
        log_.Warning("Host message " + message.method + " for unknown object " +
                     message.objectName + " dropped");
        return;
    }
    // Copied: the receiver may remove itself while it handles the message.
    const Receiver receive = receiver->second;
    if (!receive(message.method, message.message)) {
        log_.Warning("Host message " + message.method + " unknown to object " + message.objectName +
                     ", dropped");
    }
}
