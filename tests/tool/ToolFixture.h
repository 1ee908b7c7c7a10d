/*
 * This fixture gives each test its own temporary folder, a frame loop driven by hand, a log kept
 * in memory and a content tool wired to all three. A test puts input files in the folder, sets a
 * job flag on the tool, calls RunJobs, and then checks output files and log messages. Names passed
 * to the file helpers are relative to that folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/FileRequests.h"
#include "platform/FrameLoop.h"
#include "platform/headless/MemoryLog.h"
#include "tests/support/SmfBuilder.h"
#include "tests/support/TempFolder.h"
#include "tool/CreditLists.h"
#include "tool/MidiHelper.h"

// A content tool on a headless frame loop, working on a fresh folder.
class ToolFixture : public ::testing::Test {
protected:
    explicit ToolFixture(const tool::CreditLists& credits = tool::CreditLists::BuiltIn())
        : helper(loop, files, log, credits) {
        // The trailing slash matters where a path is built by appending a name to this text.
        helper.pathMidi = folder.Path().string() + "/";
    }

    static constexpr double kFrame = 1.0 / 60.0;

    // Ticks until every started job has ended (at most `frames` frames).
    void RunJobs(int frames = 100000) {
        // The first tick is unconditional: a flag is noticed only during a tick, so IsBusy is
        // still false before it.
        loop.Tick(kFrame);
        while (helper.IsBusy() && frames-- > 0)
            loop.Tick(kFrame);
        // A failed assertion here leaves only this function; the calling test carries on.
        ASSERT_FALSE(helper.IsBusy());
    }

    std::filesystem::path PathOf(const std::string& name) const { return folder.Path() / name; }

    void Put(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::filesystem::create_directories(PathOf(name).parent_path());
        std::ofstream out(PathOf(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    void Put(const std::string& name, const std::string& text) const {
        Put(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    std::string Get(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        // A missing file reads as empty text, so use Has to tell it from an empty one.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Has(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }

    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const auto& line : log.lines)
            messages.push_back(line.message);
        return messages;
    }
    int Count(const std::string& message) const {
        int count = 0;
        for (const auto& line : log.lines)
            count += line.message == message;
        return count;
    }

    // A song whose words track holds one lyric event per entry, `step` ticks apart from tick
    // `first`, with a short tune beside it.
    static std::vector<std::uint8_t> Song(const std::vector<std::string>& words,
                                          std::uint32_t first = 480, std::uint32_t step = 240) {
        SmfBuilder smf;
        smf.AddTrack().Tempo(0, 500000).Meta(0, 3, "Song").End();
        auto& track = smf.AddTrack();
        // Event times are gaps from the previous event: the first waits `first` ticks, the others
        // `step`. The defaults put words at ticks 480, 720, 960 and so on.
        std::uint32_t delta = first;
        for (const auto& word : words) {
            track.Lyric(delta, word);
            delta = step;
        }
        track.End();
        smf.AddTrack().Program(0, 0, 0).Note(0, 0, 60, 100).NoteOff(480, 0, 60).End();
        return smf.Build();
    }

    static std::vector<std::string> Syllables(int count) {
        std::vector<std::string> words;
        for (int i = 0; i < count; ++i)
            words.push_back("la" + std::to_string(i));
        return words;
    }

    // Declaration order matters: the tool refers to the loop, files and log, so it is built after
    // them and destroyed before them.
    TempFolder folder;
    platform::FrameLoop loop;
    platform::FileRequests files{loop};
    platform::MemoryLog log;
    tool::MidiHelper helper;
};
