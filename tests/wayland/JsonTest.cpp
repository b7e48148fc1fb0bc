// The JSON reader: the values a compositor's answer holds, and text that is not JSON.

#include "desktop/wayland/Json.h"

#include <gtest/gtest.h>

namespace quop {
namespace {

TEST(Json, ReadsNestedValues) {
    const auto value = ParseJson(R"( {"id": 4, "name": "a\"b\u00e9\ud83d\udc38", "rect": {"x": -3.5},
        "nodes": [true, false, null, []], "empty": {}} )");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->NumberOr("id", 0), 4);
    EXPECT_EQ(value->StringOr("name"), "a\"b\xc3\xa9\xf0\x9f\x90\xb8");
    ASSERT_TRUE(value->Find("rect"));
    EXPECT_EQ(value->Find("rect")->NumberOr("x", 0), -3.5);
    const TJson* nodes = value->Find("nodes");
    ASSERT_TRUE(nodes);
    ASSERT_EQ(nodes->Items.size(), 4u);
    EXPECT_TRUE(nodes->Items[0].Bool);
    EXPECT_EQ(nodes->Items[2].Kind, TJson::TKind::Null);
    EXPECT_EQ(nodes->Items[3].Kind, TJson::TKind::Array);
    // What is missing or of another kind gives the fallback.
    EXPECT_EQ(value->NumberOr("name", 7), 7);
    EXPECT_EQ(value->StringOr("id"), "");
    EXPECT_FALSE(value->IsTrue("missing"));
}

TEST(Json, RefusesWhatIsNotJson) {
    for (const char* text : {"", "{", "{\"a\" 1}", "[1,]", "[1 2]", "{\"a\":1} x", "\"unterminated", "tru",
                             "\"bad \\q escape\"", "\"raw \n newline\"", "{1: 2}"})
        EXPECT_FALSE(ParseJson(text)) << text;
}

TEST(Json, RefusesNestingTooDeep) {
    EXPECT_TRUE(ParseJson(std::string(MaxJsonDepth, '[') + std::string(MaxJsonDepth, ']')));
    EXPECT_FALSE(ParseJson(std::string(MaxJsonDepth + 2, '[') + std::string(MaxJsonDepth + 2, ']')));
}

} // namespace
} // namespace quop
