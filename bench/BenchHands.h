#pragma once

#include <sstream>
#include <string>

#include "app/headless/HeadlessHome.h"
#include "app/headless/ScenarioRunner.h"

// A benchmark's hands on the headless app: scenario commands run as a person's taps would be.
class BenchHands {
public:
    // `bench` names the program in what it says of a command that could not run.
    BenchHands(HeadlessHome& home, std::string bench);

    // Runs the commands; false, with what went wrong on standard error, when one could not run.
    bool Run(const std::string& commands);

private:
    std::string bench_;
    std::ostringstream out_;
    ScenarioRunner runner_;
};
