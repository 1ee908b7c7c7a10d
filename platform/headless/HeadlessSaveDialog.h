#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/SaveDialog.h"

namespace platform {

// A save dialog with no window: each question is kept for a test or a scenario to read, and
// answered at once with the file given beforehand, once; with none given it is cancelled.
class HeadlessSaveDialog : public SaveDialog {
public:
    struct Question {
        std::string title;
        std::filesystem::path suggested;
        std::vector<Choice> choices;
    };

    void Ask(const std::string& title, const std::filesystem::path& suggested,
             const std::vector<Choice>& choices, Answer answer) override {
        questions.push_back({title, suggested, choices});
        std::optional<std::filesystem::path> file = std::move(next);
        next.reset();
        answer(std::move(file), 0);
    }

    // The answer to the next question.
    std::optional<std::filesystem::path> next;
    std::vector<Question> questions;
};

}  // namespace platform
