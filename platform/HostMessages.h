#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/FrameLoop.h"
#include "platform/Log.h"

// Delivery of the host activity's text messages to a receiver object by name. The host may send
// from any thread; messages are queued and delivered in order on the main thread, from the frame
// loop, in the frame after they were sent.
class HostMessages {
public:
    // Runs the receiver's method of that name with the message; false when it has no such method.
    using Receiver = std::function<bool(const std::string& method, const std::string& message)>;

    HostMessages(platform::FrameLoop& loop, platform::Log& log);
    HostMessages(const HostMessages&) = delete;
    HostMessages& operator=(const HostMessages&) = delete;
    ~HostMessages();

    // Main thread. A later receiver of the same name replaces the earlier one.
    void AddReceiver(const std::string& objectName, Receiver receiver);
    void RemoveReceiver(const std::string& objectName);

    // Any thread. Messages to an unknown object or method are dropped with a warning.
    void Send(const std::string& objectName, const std::string& method, const std::string& message);

private:
    struct Message {
        std::string objectName;
        std::string method;
        std::string message;
    };

    void DeliverQueued();
    void Deliver(const Message& message);

    platform::FrameLoop& loop_;
    platform::Log& log_;
    platform::UpdateHandle update_ = 0;
    std::map<std::string, Receiver> receivers_;
    std::mutex queueMutex_;
    std::deque<Message> queue_;
};
