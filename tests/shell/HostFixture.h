/*
 * Wires the real message queue and ad bridge to a headless host. A host reply waits in the
 * messages object until the loop ticks, so a test triggers a call, ticks a frame, then reads the
 * log or results.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FrameLoop.h"
#include "platform/HostMessages.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/MemoryLog.h"
#include "shell/Api_Ads.h"
#include "shell/JavaReceiverAds.h"
#include "shell/TraceLog.h"

// The bridge on a stand-in host, running inside the development editor.
class HostFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // The body runs once the members exist, so the log is alive when connected; the destructor
    // disconnects it before the members go.
    HostFixture() { shell::TraceLog::Connect(&log, true); }
    ~HostFixture() override { shell::TraceLog::Connect(nullptr, false); }

    std::vector<std::string> LinesAt(platform::LogLevel level) const {
        std::vector<std::string> found;
        for (const auto& line : log.lines) {
            if (line.level == level)
                found.push_back(line.message);
        }
        return found;
    }

    const shell::Api_Ads::Host settings{.usePlayerPackage = true,
                                        .playerPackage = "test.player",
                                        .applicationIdentifier = "test.app",
                                        .activityClass = "Activity"};
    // Declaration order matters: each member below takes references to ones above it.
    platform::MemoryLog log;
    platform::FrameLoop loop;
    HostMessages messages{loop, log};
    platform::HeadlessHost host{messages, "test.player.Activity", "Receiver"};
    shell::Api_Ads ads{host, log, host, settings};
};
