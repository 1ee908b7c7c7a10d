/*
 * Checks the queue that carries messages from the host to named receivers on the frame loop.
 * Send() only stores a message; the next Tick() hands it to the receiver's function, so each test
 * sends first, ticks once and then reads what was heard. The fixture's receiver knows one method
 * and refuses others.
 */
#include "platform/HostMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/FrameLoop.h"
#include "platform/headless/MemoryLog.h"

namespace {

class HostMessagesTest : public ::testing::Test {
protected:
    HostMessagesTest() {
        messages.AddReceiver("Receiver",
                             [this](const std::string& method, const std::string& message) {
                                 // Returning false reports the method as unknown, which ends as a
                                 // warning that names it.
                                 if (method != "hear")
                                     return false;
                                 heard.push_back(message);
                                 return true;
                             });
    }

    platform::MemoryLog log;
    platform::FrameLoop loop;
    HostMessages messages{loop, log};
    std::vector<std::string> heard;
};

TEST_F(HostMessagesTest, DeliveredInOrderOnTheNextFrame) {
    messages.Send("Receiver", "hear", "one");
    messages.Send("Receiver", "hear", "two");
    EXPECT_TRUE(heard.empty());

    loop.Tick(1.0 / 60.0);

    EXPECT_EQ(heard, (std::vector<std::string>{"one", "two"}));
}

TEST_F(HostMessagesTest, SentFromHostThreadArrivesOnMainThread) {
    std::thread hostThread([this] { messages.Send("Receiver", "hear", "from host"); });
    // The thread has ended before the tick, so the message can be delivered only by the main
    // thread.
    hostThread.join();

    loop.Tick(1.0 / 60.0);

    EXPECT_EQ(heard, std::vector<std::string>{"from host"});
}

TEST_F(HostMessagesTest, UnknownObjectOrMethodWarnsAndOthersStillArrive) {
    messages.Send("Nobody", "hear", "lost");
    messages.Send("Receiver", "shout", "lost");
    messages.Send("Receiver", "hear", "kept");

    loop.Tick(1.0 / 60.0);

    EXPECT_EQ(heard, std::vector<std::string>{"kept"});
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Nobody"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "shout"));
}

}  // namespace
