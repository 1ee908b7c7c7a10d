// The theme save file on any bytes: an unreadable file is kept aside byte for byte; the theme
// restored from any file is one of the list; a save keeps the objects of other saveables as
// read, and reads back to the same theme and unlocked themes.
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/headless/MemoryLog.h"
#include "platform/storage/JsonObjectFile.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/JsonDepth.h"
#include "themes/SaveManager.h"
#include "themes/ThemeManager.h"

namespace {
using themes::SaveManager;
using themes::ThemeManager;

using fuzz::Check;
using nlohmann::json;

// The size is cast to a signed type so that a negative index is compared as such. An empty list
// fails for every index.
void CheckTheme(const ThemeManager& themes) {
    Check(themes.ActiveThemeIndex() >= 0 &&
              themes.ActiveThemeIndex() < static_cast<std::int32_t>(themes.Themes().size()),
          "the active theme is one of the list");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Scratch scratch;
    const std::string text(fuzz::AsText(data, size));
    const std::filesystem::path& folder = scratch.Fresh();
    const std::filesystem::path file = folder / SaveManager::kFileName;
    const std::filesystem::path kept = file.string() + ".unreadable";
    fuzz::WriteText(file, text);

    // With exceptions turned off, bad text gives a discarded value, which has to be ruled out
    // along with valid JSON that is not an object.
    const json object = json::parse(text, nullptr, false);
    const bool isObject = !object.is_discarded() && object.is_object();
    const int depth = fuzz::JsonDepth(text);
    constexpr int kMaxDepth = platform::JsonObjectFile::kMaxDepth;

    platform::MemoryLog log;
    std::int32_t active = 0;
    std::set<std::string> unlocked;
    {
        SaveManager saves(folder, log);
        ThemeManager themes(saves);
        CheckTheme(themes);
        const bool keptAside = std::filesystem::exists(kept);
        if (keptAside) {
            // The depth counted here and the reader's own limit may differ slightly, so either
            // outcome is allowed near it. If the limit were 100, an object of depth 98 would have
            // to be read, one of 103 kept aside, and 99 to 102 could go either way.
            Check(!isObject || depth > kMaxDepth - 2, "a readable object is not kept aside");
            Check(fuzz::FileText(kept) == text && !std::filesystem::exists(file),
                  "an unreadable save is kept aside byte for byte");
            Check(themes.ActiveThemeIndex() == ThemeManager::kDefaultThemeIndex &&
                      themes.UnlockedThemes().empty(),
                  "an unreadable save starts from defaults");
        } else {
            Check(isObject && depth <= kMaxDepth + 2, "only a readable object is read");
            Check(fuzz::FileText(file) == text, "a readable save stays as written until a save");
        }
        // The input's length picks the theme, and the remainder keeps it in the list: 10 bytes
        // with 7 themes give index 3.
        themes.SetActiveTheme(static_cast<std::int32_t>(size % themes.Themes().size()));
        Check(saves.Save(), "the save is written");
        if (keptAside)
            Check(fuzz::FileText(kept) == text, "a save leaves the kept copy as it is");
        // The expected values are taken from the manager and copied out of the block, since both
        // objects end with it.
        active = themes.ActiveThemeIndex();
        unlocked = themes.UnlockedThemes();
    }

    std::string error;
    const auto written = platform::JsonObjectFile::Read(file, error);
    Check(written.has_value(), "a written save reads back");
    // If the file was kept aside, the save started from defaults and there are no objects of
    // others to look for.
    if (isObject && !std::filesystem::exists(kept)) {
        for (const auto& [id, value] : object.items()) {
            // The theme's own object is left out because the save has just rewritten it. The key
            // is tested before the lookup, and the value is converted to json so that both sides
            // have one type.
            if (id != ThemeManager::kSaveId)
                Check(written->contains(id) && json((*written)[id]) == value,
                      "a save keeps the objects of others as read");
        }
    }
    // A new pair of managers can learn the theme only from the file.
    SaveManager saves(folder, log);
    ThemeManager themes(saves);
    Check(themes.ActiveThemeIndex() == active && themes.UnlockedThemes() == unlocked,
          "a saved theme reads back the same");
    return 0;
}
