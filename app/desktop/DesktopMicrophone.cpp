/*
 * Passes capture calls to one of two sources, the input device or a WAV file, chosen by Current.
 * The device is opened when first needed, and a file set by Hear takes over from then on. Times
 * from the file are converted from the frame loop's clock to the steady clock; the device's are
 * passed on as they are.
 */
#include "app/desktop/DesktopMicrophone.h"

#include <chrono>

#include "platform/qt/SoundModule.h"

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

DesktopMicrophone::DesktopMicrophone(platform::FrameLoop& loop, platform::Log& log)
    : loop_(loop), log_(log) {}

bool DesktopMicrophone::Hear(const std::filesystem::path& wavFile, std::string& error) {
    // Loaded into a local first, so a file that fails leaves the present source running.
    auto file = std::make_unique<platform::HeadlessMicrophone>(loop_);
    if (!file->Hear(wavFile, error))
        return false;
    if (device_) {
        device_->End();
        device_->StopListening();
    }
    file_ = std::move(file);
    return true;
}

const platform::CaptureClip* DesktopMicrophone::Start(int seconds, int rate, std::string& error) {
    return Current().Start(seconds, rate, error);
}

std::optional<double> DesktopMicrophone::CaptureTime(std::int64_t frame) const {
    if (!file_)
        return Current().CaptureTime(frame);
    // The file is heard on the frame loop's time; the loop's now is the steady clock's now.
    const std::optional<double> onLoop = file_->CaptureTime(frame);
    if (!onLoop)
        return std::nullopt;
    // The age of the frame is the same on both clocks. With the loop at 20.0, a frame heard at
    // 18.5 is 1.5 seconds old; with the steady clock at 500.0, it gets 498.5.
    return SteadySeconds() - (loop_.Now() - *onLoop);
}

std::optional<double> DesktopMicrophone::LiveTime(std::int64_t tapFrame) const {
    if (!file_)
        return Current().LiveTime(tapFrame);
    const std::optional<double> onLoop = file_->LiveTime(tapFrame);
    if (!onLoop)
        return std::nullopt;
    return SteadySeconds() - (loop_.Now() - *onLoop);
}

std::unique_ptr<platform::Microphone> DesktopMicrophone::OpenDevice() const {
    std::string error;
    if (auto device = platform::SoundModule::MakeMicrophone(log_, error))
        return device;
    log_.Warning("microphone: " + error);
    auto refusing = std::make_unique<platform::HeadlessMicrophone>(loop_);
    refusing->Refuse("no microphone: " + error);
    return refusing;
}

platform::Microphone& DesktopMicrophone::Current() const {
    if (file_)
        return *file_;
    if (!device_)
        device_ = OpenDevice();
    return *device_;
}
