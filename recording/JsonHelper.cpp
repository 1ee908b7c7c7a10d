/*
 * Writes a list of records as one JSON text and reads such a text back, leaving the fields to
 * ItemRecord. Reading has two levels of failure: a bad wrapper refuses the whole text, while a bad
 * record only adds a line to `skipped` and the rest still load.
 */
#include "recording/JsonHelper.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "platform/storage/JsonObjectFile.h"

namespace recording {

namespace {

using nlohmann::ordered_json;

constexpr const char* kItems = "Items";

}  // namespace

std::string JsonHelper::ToJson(const std::vector<std::shared_ptr<ItemRecord>>& items) {
    ordered_json array = ordered_json::array();
    // The pointers are followed without a check, so the list must hold no null.
    for (const auto& item : items)
        array.push_back(item->ToJson());
    ordered_json wrapper = ordered_json::object();
    wrapper[kItems] = std::move(array);
    return wrapper.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::optional<std::vector<std::shared_ptr<ItemRecord>>> JsonHelper::FromJson(
    std::string_view text, const std::string& source, std::string& error,
    std::vector<std::string>& skipped) {
    const auto wrapper = platform::JsonObjectFile::Parse(text, source, error);
    if (!wrapper)
        return std::nullopt;
    // An empty array is a valid store and gives an empty list, not a failure.
    const auto array = wrapper->find(kItems);
    if (array == wrapper->end() || !array->is_array()) {
        error = source + " holds no \"Items\" array";
        return std::nullopt;
    }
    std::vector<std::shared_ptr<ItemRecord>> items;
    // Records are counted from 1 in the messages: a fault at array position 0 reads "record 1:
    // ...".
    for (std::size_t position = 0; position < array->size(); ++position) {
        std::string fault;
        if (auto record = ItemRecord::FromJson((*array)[position], fault))
            items.push_back(std::make_shared<ItemRecord>(std::move(*record)));
        else
            skipped.push_back("record " + std::to_string(position + 1) + ": " + fault);
    }
    return items;
}

}  // namespace recording
