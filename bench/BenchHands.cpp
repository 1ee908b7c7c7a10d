/*
 * Runs scenario commands through one runner and counts a call as failed when its collected output
 * contains "error:".
 */
#include "bench/BenchHands.h"

#include <iostream>

BenchHands::BenchHands(HeadlessHome& home, std::string bench)
    : bench_(std::move(bench)), runner_(home, out_) {}

bool BenchHands::Run(const std::string& commands) {
    std::istringstream in(commands);
    runner_.RunAll(in);
    const std::string shown = out_.str();
    // Emptied here, or one call's error would fail the next call too.
    out_.str("");
    if (shown.find("error:") == std::string::npos)
        return true;
    std::cerr << bench_ << ": " << shown;
    return false;
}
