#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/WavWriter.h"
#include "tests/scenarios/support/HomeFixture.h"
#include "tests/support/TempFolder.h"

// The home scene whose microphone hears a short voice, and the steps of a take on it.
class TakeFixture : public HomeFixture {
public:
    static constexpr int kRate = HeadlessHome::kSampleRate;

    TakeFixture() {
        // A returning singer: the first start's consent panel, which the back key would close
        // first, is accepted.
        if (El("Consent").IsShown())
            Press("Consent/Accept");
        std::vector<float> voice;
        for (const std::int16_t value : Voice())
            voice.push_back(static_cast<float>(value) / 32767.0f);
        std::string error;
        if (!platform::WavWriter::WriteFile(VoiceFile(), voice, kRate, 1, error) ||
            !Home().Microphone().Hear(VoiceFile(), error))
            throw std::runtime_error(error);
        // The review opens at 20:38:07 on 18 December 2026.
        Scene().Review().localTime = [] {
            std::tm t{};
            t.tm_year = 2026 - 1900;
            t.tm_mon = 11;
            t.tm_mday = 18;
            t.tm_hour = 20;
            t.tm_min = 38;
            t.tm_sec = 7;
            return t;
        };
    }

    // Half a second that never rests at 0, so that the mix shows where it starts.
    static std::vector<std::int16_t> Voice() {
        std::vector<std::int16_t> samples;
        for (int i = 0; i < kRate / 2; ++i)
            samples.push_back(static_cast<std::int16_t>(500 + (i * 37) % 20000));
        return samples;
    }
    std::filesystem::path VoiceFile() const { return input_.Path() / "voice.wav"; }

    std::filesystem::path Takes() { return Scene().Folder().GetFolderSaveRecord(); }
    std::filesystem::path TempTake() { return Takes() / "tempRecorderFile.wav"; }
    std::filesystem::path StoreFile() { return Scene().Recordings().FilePath(); }

    // Plays the first song, records `seconds` of it and stops, leaving the file to be read back.
    void RecordAndStop(double seconds) {
        Game().PlaytSong(*Songs()[0]);
        Press("Player/Record");
        Wait(seconds);
        Press("Player/Record");
    }
    // The same, with the review open once the file is back.
    void RecordTake(double seconds) {
        RecordAndStop(seconds);
        Frames(2);
    }

    static std::vector<std::uint8_t> Bytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::string Text(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    TempFolder input_;
};
