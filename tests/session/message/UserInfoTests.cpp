// The typed readers of a user record's properties.
#include <gtest/gtest.h>
#include <cmath>
#include "session/message/UserInfo.h"

using com::orvane::sdk::message::UserInfo;

namespace {

UserInfo WithProperty(const std::string& text) {
    // A new record already has an empty property map, which the next line relies on when it
    // dereferences the optional.
    UserInfo u;
    (*u.properties)["p"] = text;
    return u;
}

TEST(UserInfo, ReadersParseTheTextOrAnswerTheDefault) {
    struct Case {
        std::string text;
        int32_t asInt;
        float asFloat;
        double asDouble;
        bool asBool;
    };
    // Defaults: -1, -1.5f, -2.5, and true for the boolean reader.
    for (const Case& c :
         {Case{"12", 12, 12.0f, 12.0, true}, Case{" -7 ", -7, -7.0f, -7.0, true},
          Case{"2.5", -1, 2.5f, 2.5, true}, Case{"1e40", -1, -1.5f, 1e40, true},
          Case{"2147483648", -1, 2147483648.0f, 2147483648.0, true}, Case{"TRUE", -1, -1.5f, -2.5, true},
          Case{"faLSe", -1, -1.5f, -2.5, false}, Case{"", -1, -1.5f, -2.5, true},
          Case{"12abc", -1, -1.5f, -2.5, true}, Case{"nan", -1, -1.5f, -2.5, true}}) {
        UserInfo u = WithProperty(c.text);
        // "2.5" and 2147483648 are no 32-bit integers, so they give the default rather than a
        // truncated value.
        EXPECT_EQ(u.GetIntProperty("p", -1), c.asInt) << c.text;
        // 1e40 is too large for a float and gives the default here, while the double reader
        // accepts it.
        EXPECT_EQ(u.GetFloatProperty("p", -1.5f), c.asFloat) << c.text;
        EXPECT_EQ(u.GetDoubleProperty("p", -2.5), c.asDouble) << c.text;
        // With true as the default, only "faLSe" can change the answer, which shows that letter
        // case is ignored.
        EXPECT_EQ(u.GetBooleanProperty("p", true), c.asBool) << c.text;
        // The raw text comes back unparsed, even when empty: an existing key never gives "def".
        EXPECT_EQ(u.GetProperty("p", "def"), c.text);
    }
}

TEST(UserInfo, MissingKeyOrMapAnswersTheDefault) {
    UserInfo u = WithProperty("5");
    EXPECT_EQ(u.GetIntProperty("other", 3), 3);
    EXPECT_EQ(u.GetProperty("other", "def"), "def");
    // Without the map the stored "5" is gone, and each reader must still answer its default.
    u.properties.reset();
    EXPECT_EQ(u.GetIntProperty("p", 3), 3);
    EXPECT_EQ(u.GetBooleanProperty("p", false), false);
    EXPECT_EQ(u.GetProperty("p", "def"), "def");
}

}  // namespace
