#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/Microphone.h"
#include "platform/headless/HeadlessMicrophone.h"

// The desktop's microphone: the default input device, or, once a scenario has asked for it, a
// WAV file heard in real time on the app's frame loop. The file's capture times are moved onto
// the audio output's clock, so a take of the file lines up with the music as a sung one does.
class DesktopMicrophone : public platform::Microphone {
public:
    DesktopMicrophone(platform::FrameLoop& loop, platform::Log& log);
    DesktopMicrophone(const DesktopMicrophone&) = delete;
    DesktopMicrophone& operator=(const DesktopMicrophone&) = delete;

    // Later takes and listening hear the file instead of the device, which stops; false, with a
    // message in `error`, when it is no 16-bit PCM WAV file.
    bool Hear(const std::filesystem::path& wavFile, std::string& error);

    FrequencyRange DeviceFrequencies() const override { return Current().DeviceFrequencies(); }
    const platform::CaptureClip* Start(int seconds, int rate, std::string& error) override;
    bool IsRecording() const override { return Current().IsRecording(); }
    std::int64_t WritePosition() const override { return Current().WritePosition(); }
    std::optional<double> CaptureTime(std::int64_t frame) const override;
    void End() override { Current().End(); }
    void ReleaseClip() override { Current().ReleaseClip(); }
    bool Listen(int rate, std::string& error) override { return Current().Listen(rate, error); }
    bool IsListening() const override { return Current().IsListening(); }
    void StopListening() override { Current().StopListening(); }
    const platform::LiveTap& Live() const override { return Current().Live(); }
    std::optional<double> LiveTime(std::int64_t tapFrame) const override;

private:
    platform::Microphone& Current() const;
    std::unique_ptr<platform::Microphone> OpenDevice() const;

    platform::FrameLoop& loop_;
    platform::Log& log_;
    // Opened on the first take or listening, so that a run without either never touches the
    // input device; one refusing every capture when the sound module is missing.
    mutable std::unique_ptr<platform::Microphone> device_;
    std::unique_ptr<platform::HeadlessMicrophone> file_;
};
