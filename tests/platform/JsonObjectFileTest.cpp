/*
 * Holds JsonObjectFile::Parse to nlohmann's ordered_json for accepted objects, and to a false
 * result with a telling error for refused text. Both tests go through Parsed, which passes the
 * name "file" that the messages for broken text must carry.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/storage/JsonObjectFile.h"

namespace platform {
namespace {

using nlohmann::ordered_json;

std::optional<ordered_json> Parsed(const std::string& text, std::string& error) {
    return JsonObjectFile::Parse(text, "file", error);
}

TEST(JsonObjectFileTest, KeepsKeyOrderAndTakesARepeatedKeysLastValueInItsFirstPlace) {
    std::string error;
    // Past the size at which an object's keys are indexed, and below it.
    std::string many = "{";
    // Keys run down from k40 to k1, so sorting them would show. The k7 appended last must give its
    // value "again" to the place between k8 and k6.
    for (int key = 40; key > 0; --key)
        many += "\"k" + std::to_string(key) + "\":" + std::to_string(key) + ",";
    many += "\"k7\":\"again\"}";
    const std::string few = R"({"b":1,"a":{"z":[1,{"y":null}],"x":2.5},"b":true,"c":"t"})";
    for (const std::string& text : {many, few}) {
        const auto json = Parsed(text, error);
        ASSERT_TRUE(json) << error;
        EXPECT_EQ(json->dump(), ordered_json::parse(text).dump()) << text;
    }
    EXPECT_EQ(Parsed(few, error)->dump(), R"({"b":true,"a":{"z":[1,{"y":null}],"x":2.5},"c":"t"})");
}

TEST(JsonObjectFileTest, RefusesWhatIsNoObjectOrNestsBeyondTheBound) {
    // The arrays lie inside one object, so nested(2) is {"a":[[]]}. The bound leaves that object
    // out: kMaxDepth arrays within it still parse, one more is refused.
    const auto nested = [](int depth) {
        return R"({"a":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    struct Case {
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"", "file: "},
        {R"({"a":1,)", "file: "},
        {"[1,2]", "is not a JSON object"},
        {"\"text\"", "is not a JSON object"},
        {nested(JsonObjectFile::kMaxDepth + 1), "nests deeper"},
        {std::string(100000, '['), "nests deeper"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parsed(c.text, error)) << c.text.substr(0, 20);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(Parsed(nested(JsonObjectFile::kMaxDepth), error)) << error;
}

}  // namespace
}  // namespace platform
