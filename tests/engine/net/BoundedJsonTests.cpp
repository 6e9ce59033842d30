#include <gtest/gtest.h>
#include "engine/net/BoundedJson.h"

namespace Engine::Net {
namespace {

std::string ObjectOf(std::size_t members) {
    std::string text = "{";
    for (std::size_t i = 0; i < members; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

// The same values, member order and repeated-name rule as the library's reader, small or large.
TEST(BoundedJsonTests, ReadsAsTheLibraryDoes) {
    // (The library's reader is quadratic in the member count: a few thousand keep the test quick.)
    std::string large = ObjectOf(3000);
    large.insert(large.size() - 1, R"(,"k7":"again","k2999":[])");  // repeated names past the index size
    for (const std::string& text :
         std::vector<std::string>{R"({"b":1,"a":[true,null,"x",-2,1.5e3],"c":{"d":{}}})",
                                  R"({"a":1,"b":2,"a":3})",  // last value, first place
                                  R"([{"k3":0,"k1":1,"k3":2}])", ObjectOf(40), large}) {
        SCOPED_TRACE(text.substr(0, 60));
        Json library = Json::parse(text);
        Json ours = ParseBoundedJson(text);
        EXPECT_EQ(ours, library);
        EXPECT_EQ(ours.dump(), library.dump());
    }
}

TEST(BoundedJsonTests, RefusesMoreValuesThanTheBoundDeeperNestingAndBrokenText) {
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {ObjectOf(kMaxJsonValues), "more than 50000 values"},  // the object itself is a value too
        {std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']'), "nested deeper than 64"},
        {R"({"a":)", "parse error"},
        {R"([1,2] x)", "parse error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        try {
            ParseBoundedJson(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
        EXPECT_TRUE(ParseBoundedJsonOrDiscard(c.text).is_discarded());
    }
    EXPECT_EQ(ParseBoundedJson(ObjectOf(kMaxJsonValues - 1)).size(), kMaxJsonValues - 1);
    EXPECT_NO_THROW(ParseBoundedJson(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']')));
}

}  // namespace
}  // namespace Engine::Net
