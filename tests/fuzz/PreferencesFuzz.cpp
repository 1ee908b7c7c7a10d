// The preferences file on any bytes: an unreadable file is kept aside byte for byte and the
// settings start empty; a readable one stays as written, gives its whole numbers (held to 32
// bits), and keeps every other value as written when a change rewrites it.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/headless/MemoryLog.h"
#include "platform/storage/FileKeyValueStore.h"
#include "platform/storage/JsonObjectFile.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/JsonDepth.h"

namespace {

using fuzz::Check;
using nlohmann::json;

// The key that the target itself writes. The input may hold the same key, so the checks after the
// write allow for it.
constexpr const char* kProbe = "FuzzProbe";
constexpr const char* kAbsent = "\x01 absent";

// A whole number as the settings read it: held to the nearest 32-bit integer.
std::optional<int> AsInt(const json& value) {
    constexpr auto kMost = std::numeric_limits<int>::max();
    constexpr auto kLeast = std::numeric_limits<int>::min();
    // Unsigned is asked first because the library counts unsigned numbers as integers too, and one
    // above the signed 64-bit range would turn negative if read as signed. So 5000000000 gives
    // 2147483647, and -5000000000 gives -2147483648 in the branch below. A number with a fraction
    // part, even 2.0, is no whole number here.
    if (value.is_number_unsigned())
        return static_cast<int>(std::min<std::uint64_t>(value.get<std::uint64_t>(), kMost));
    if (value.is_number_integer())
        return static_cast<int>(std::clamp<std::int64_t>(value.get<std::int64_t>(), kLeast, kMost));
    return std::nullopt;
}

void CheckSettings(const platform::FileKeyValueStore& store, const json& object) {
    for (const auto& [key, value] : object.items()) {
        if (const auto integer = AsInt(value)) {
            // Read with two different fallbacks, because a missing key could match one of them by
            // chance but not both. The branch below uses 7 and 8 for the same reason.
            Check(store.GetIntOr(key, 0) == *integer && store.GetIntOr(key, 1) == *integer,
                  "a whole number reads as the nearest 32-bit integer");
        } else {
            Check(store.GetIntOr(key, 7) == 7 && store.GetIntOr(key, 8) == 8,
                  "a value that is no whole number reads as absent");
        }
        Check(
            store.GetText(key, kAbsent) == (value.is_string() ? value.get<std::string>() : kAbsent),
            "a text setting reads as written");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so one folder serves the whole process; Fresh empties it so that no kept copy from
    // an earlier input is mistaken for this one's.
    static fuzz::Scratch scratch;
    const std::string text(fuzz::AsText(data, size));
    const std::filesystem::path file = scratch.Fresh() / "preferences.json";
    const std::filesystem::path kept = file.string() + ".unreadable";
    fuzz::WriteText(file, text);

    // With exceptions turned off, bad JSON gives a discarded value, which isObject then rules out.
    const json object = json::parse(text, nullptr, false);
    const bool isObject = !object.is_discarded() && object.is_object();
    const int depth = fuzz::JsonDepth(text);
    constexpr int kMaxDepth = platform::JsonObjectFile::kMaxDepth;

    platform::MemoryLog log;
    platform::FileKeyValueStore store(file, log);
    if (std::filesystem::exists(kept)) {
        // Near the depth limit either outcome is accepted: from kMaxDepth - 1 to kMaxDepth + 2 an
        // object may be kept aside or read. Below that it must be read, and above it must be kept
        // aside.
        Check(!isObject || depth > kMaxDepth - 2, "a readable object is not kept aside");
        // The file is moved, not copied, so nothing may be left under its old name.
        Check(fuzz::FileText(kept) == text && !std::filesystem::exists(file),
              "an unreadable file is kept aside byte for byte");
        Check(store.GetIntOr(kProbe, -3) == -3, "unreadable settings start empty");
        store.SetInt(kProbe, 5);
        Check(fuzz::FileText(kept) == text, "a change leaves the kept copy as it is");
        return 0;
    }
    Check(isObject && depth <= kMaxDepth + 2, "only a readable object is read");
    Check(fuzz::FileText(file) == text, "a readable file stays as written until a change");
    CheckSettings(store, object);

    store.SetInt(kProbe, 5);
    // A missing file becomes an empty text, which parses as discarded, so the next check reports
    // it and nothing throws.
    const json written = json::parse(fuzz::FileText(file).value_or(""), nullptr, false);
    Check(written.is_object() && written.value(kProbe, json()) == 5, "a change is written");
    for (const auto& [key, value] : object.items()) {
        if (key != kProbe)
            Check(written.contains(key) && written[key] == value,
                  "a change writes every other setting back as it was");
    }
    // For {"a": 1} the new size is 2; if the probe key was already there its value is replaced and
    // the size stays the same.
    Check(written.size() == object.size() + (object.contains(kProbe) ? 0 : 1),
          "a change writes nothing else");

    // A second store reads what the first one wrote. Had it failed to read the file, a kept copy
    // would now exist.
    platform::FileKeyValueStore reread(file, log);
    Check(!std::filesystem::exists(kept), "a written file reads back");
    CheckSettings(reread, written);
    return 0;
}
