/*
 * Turns one saved recording into a JSON object and back, and decides which take file names are
 * accepted. Writing sets the fields in a fixed order, with the floats passing through their
 * shortest text. Reading starts from a default record and sends each field through a reader for
 * its type, stopping at the first fault. The file name is checked last, once the fields have been
 * read, so a caller gets either a complete record or none with a reason.
 */
#include "recording/ItemRecord.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace recording {

namespace {

using nlohmann::ordered_json;

// The double whose shortest text is the float's own, so that 0.7f is written 0.7 and not
// 0.699999988079071. A value that is no number is written as 0, which every reader takes.
double AsJsonNumber(float value) {
    // JSON has no infinity or NaN: the library would write null, which ReadFloat then refuses when
    // the record is read back.
    if (!std::isfinite(value))
        return 0.0;
    char text[32];
    // The shortest text of a float stays well below 32 characters, so the conversion cannot run
    // out of room and its error code needs no check.
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}

// Each reader leaves `field` as it is when `key` is missing, and names the fault in `error` when
// the value cannot be taken.
bool ReadInt(const ordered_json& object, const char* key, std::int32_t& field, std::string& error) {
    const auto value = object.find(key);
    if (value == object.end())
        return true;
    constexpr auto kMost = std::numeric_limits<std::int32_t>::max();
    constexpr auto kLeast = std::numeric_limits<std::int32_t>::min();
    // The library counts an unsigned value as an integer too, so the second half shuts those out
    // and compares only signed ones. 3000000000 is unsigned and above 2147483647, so it is
    // refused; -5 passes through the second half; 1.0 is stored as a floating value and fails
    // both.
    const bool fits = (value->is_number_unsigned() && value->get<std::uint64_t>() <= kMost) ||
                      (value->is_number_integer() && !value->is_number_unsigned() &&
                       value->get<std::int64_t>() >= kLeast && value->get<std::int64_t>() <= kMost);
    if (!fits) {
        error = std::string("\"") + key + "\" is not a whole number of 32 bits";
        return false;
    }
    field = value->get<std::int32_t>();
    return true;
}

bool ReadFloat(const ordered_json& object, const char* key, float& field, std::string& error) {
    const auto value = object.find(key);
    if (value == object.end())
        return true;
    // The range is checked on the double, before the cast, because casting a double beyond a
    // float's range is undefined. 1e39 is refused here, and so is null, which is not a number.
    if (!value->is_number() ||
        std::fabs(value->get<double>()) > std::numeric_limits<float>::max()) {
        error = std::string("\"") + key + "\" is not a number in the range of a float";
        return false;
    }
    field = static_cast<float>(value->get<double>());
    return true;
}

bool ReadText(const ordered_json& object, const char* key, std::string& field, std::string& error) {
    const auto value = object.find(key);
    if (value == object.end())
        return true;
    if (!value->is_string()) {
        error = std::string("\"") + key + "\" is not a text";
        return false;
    }
    field = value->get<std::string>();
    return true;
}

}  // namespace

bool ItemRecord::IsBareFileName(std::string_view name) {
    // The length 3 is given because the set itself holds a NUL, at which a plain literal would
    // end. Both slashes are refused on every platform, so "a/b" and "a\b" fail alike.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

ordered_json ItemRecord::ToJson() const {
    ordered_json object = ordered_json::object();
    object["index"] = index;
    object["title"] = title;
    object["artist"] = artist;
    object["filePathRecorder"] = filePathRecorder;
    object["fileMidi"] = fileMidi;
    object["volMidi"] = AsJsonNumber(volMidi);
    object["volRecord"] = AsJsonNumber(volRecord);
    object["correction"] = AsJsonNumber(correction);
    object["dateTime"] = dateTime;
    return object;
}

std::optional<ItemRecord> ItemRecord::FromJson(const ordered_json& object, std::string& error) {
    if (!object.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    ItemRecord record;
    // The chain stops at the first reader that fails, so `error` names the first bad field in this
    // order.
    const bool read = ReadInt(object, "index", record.index, error) &&
                      ReadText(object, "title", record.title, error) &&
                      ReadText(object, "artist", record.artist, error) &&
                      ReadText(object, "filePathRecorder", record.filePathRecorder, error) &&
                      ReadText(object, "fileMidi", record.fileMidi, error) &&
                      ReadFloat(object, "volMidi", record.volMidi, error) &&
                      ReadFloat(object, "volRecord", record.volRecord, error) &&
                      ReadFloat(object, "correction", record.correction, error) &&
                      ReadText(object, "dateTime", record.dateTime, error);
    if (!read)
        return std::nullopt;
    // A missing key leaves the name empty, which is refused here, so this is the one key a record
    // cannot do without.
    if (!IsBareFileName(record.filePathRecorder)) {
        // Dumping the name as JSON quotes it and escapes control characters for the message; the
        // replace handler keeps bytes that are not UTF-8 from throwing.
        const auto shown = ordered_json(record.filePathRecorder)
                               .dump(-1, ' ', false, ordered_json::error_handler_t::replace);
        error = "take file name " + shown + " is not a bare file name in the recordings folder";
        return std::nullopt;
    }
    return record;
}

}  // namespace recording
