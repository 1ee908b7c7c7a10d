#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// Builds a JSON document in its key order from the parser's events, in time linear in the text:
// nesting deeper than a bound stops the parse at once, and each object finds a repeated key
// through an index instead of walking its members (the last value of a repeated key wins, in
// the place of the first, as the library's own parser does).
class OrderedJsonBuilder : public nlohmann::json_sax<nlohmann::ordered_json> {
public:
    using Json = nlohmann::ordered_json;

    explicit OrderedJsonBuilder(int maxDepth);

    // The document read; null when the parse failed.
    Json Take();
    bool TooDeep() const { return tooDeep_; }
    // Why the text is no JSON; empty when it is, or when the parse stopped for its depth.
    const std::string& Error() const { return error_; }

    bool null() override;
    bool boolean(bool value) override;
    bool number_integer(number_integer_t value) override;
    bool number_unsigned(number_unsigned_t value) override;
    bool number_float(number_float_t value, const string_t& text) override;
    bool string(string_t& value) override;
    bool binary(binary_t& value) override;
    bool start_object(std::size_t elements) override;
    bool key(string_t& value) override;
    bool end_object() override;
    bool start_array(std::size_t elements) override;
    bool end_array() override;
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& ex) override;

private:
    struct Open {
        Json* value;
        // Member positions by key, once an object has kIndexedMembers of them.
        std::unordered_map<std::string, std::size_t> index;
        std::string pendingKey;
    };

    static constexpr std::size_t kIndexedMembers = 16;

    // The position of the pending key among the innermost object's members, if it is there.
    std::optional<std::size_t> MemberOf(const Open& object, const Json::object_t& members) const;
    // Places `value` in the innermost open container (or as the document) and returns it there.
    Json& Add(Json value);
    bool Enter(Json value);

    int maxDepth_;
    bool tooDeep_ = false;
    std::string error_;
    Json root_;
    std::vector<Open> open_;
};

}  // namespace platform
