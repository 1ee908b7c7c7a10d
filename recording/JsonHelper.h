#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "recording/ItemRecord.h"

namespace recording {

// The text form of the recordings store: one compact JSON object whose one key "Items" holds
// the records in list order.
class JsonHelper {
public:
    // The records as one line of UTF-8 with no whitespace between tokens. Text that is not UTF-8
    // is written with U+FFFD in place of its bad bytes rather than refused.
    static std::string ToJson(const std::vector<std::shared_ptr<ItemRecord>>& items);

    // The records in `text`, in array order. A record that cannot be taken is left out, with the
    // reason in `skipped`. None, with the reason in `error`, when the text is not a JSON object
    // with an "Items" array (or nests deeper than the store's files are read).
    static std::optional<std::vector<std::shared_ptr<ItemRecord>>> FromJson(
        std::string_view text, const std::string& source, std::string& error,
        std::vector<std::string>& skipped);
};

}  // namespace recording
