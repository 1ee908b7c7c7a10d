#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace recording {

// One saved recording: the song it was sung to, its take's file in the recordings folder, and the
// settings it plays back with.
struct ItemRecord {
    // The song's catalogue number, counted from 1, when the take was made.
    std::int32_t index = 0;
    std::string title;
    std::string artist;
    // The take's file name inside the recordings folder, with no folder part.
    std::string filePathRecorder;
    // The song's resource path, as the catalogue entry gives it.
    std::string fileMidi;
    // Music and voice volume factors, 1 = full.
    float volMidi = 0;
    float volRecord = 0;
    // Seconds; positive starts the voice first, negative the music first.
    float correction = 0;
    // Local date and time of the take, "yyyy/MM/dd hh:mm:ss" on a 12-hour clock.
    std::string dateTime;

    bool operator==(const ItemRecord&) const = default;

    // True when `name` names a file inside a folder: not empty, not "." or "..", and holding no
    // path separator and no NUL.
    static bool IsBareFileName(std::string_view name);

    // The record's object, its nine keys in field order.
    nlohmann::ordered_json ToJson() const;
    // The record in `object`; a missing key leaves its field at the default and other keys are
    // ignored. None, with the reason in `error`, when a field has the wrong type or range or the
    // take's file name leaves the recordings folder.
    static std::optional<ItemRecord> FromJson(const nlohmann::ordered_json& object,
                                              std::string& error);
};

}  // namespace recording
