#pragma once

#include "platform/AppSettings.h"

// The app's settings as plain state; a quit only marks the run as over.
class HeadlessAppSettings : public platform::AppSettings {
public:
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate = framesPerSecond; }
    void KeepScreenOn() override { screenKeptOn = true; }
    void Quit() override { quitAsked = true; }

    int targetFrameRate = 0;
    bool screenKeptOn = false;
    bool quitAsked = false;
};
