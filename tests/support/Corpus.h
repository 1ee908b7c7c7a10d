#pragma once

#include <gtest/gtest.h>

#include <filesystem>

// The folder of third-party MIDI files the build was configured with (KARAOKE_CORPUS_DIR).
// Tests that read it assert CorpusFound() first: without the folder they would pass having
// checked nothing, so a missing folder fails them with a message that names it.
inline std::filesystem::path CorpusFolder() {
    return KARAOKE_CORPUS_DIR;
}

inline ::testing::AssertionResult CorpusFound() {
    if (std::filesystem::is_directory(CorpusFolder())) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the MIDI corpus folder " << CorpusFolder()
           << " is missing; configure the build with -DKARAOKE_CORPUS_DIR=FOLDER";
}
