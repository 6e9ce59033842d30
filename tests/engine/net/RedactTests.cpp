/*
 * Checks that the values of secret members are replaced even in text that is cut off or not JSON
 * at all, and that a frame's excerpt does not show them. Member names match whatever their case.
 */
#include <gtest/gtest.h>
#include "engine/net/Redact.h"

namespace Engine::Net {
namespace {

TEST(RedactTests, SecretMembersLoseTheirValuesWhateverStateTheTextIsIn) {
    // A quoted value keeps its quotes and an unquoted one gets none, so 12345 becomes a bare
    // marker and the result need not parse. The "token" in the list is an element, not a member
    // name, so it stays.
    struct Case {
        const char* text;
        const char* redacted;
    } cases[] = {
        {R"(42["init_session",{"accessToken":"abc","userInfo":{"id":"u1"}}])",
         R"(42["init_session",{"accessToken":"<redacted>","userInfo":{"id":"u1"}}])"},
        {R"({"apiKey" : 12345, "Password":"p\"w", "TOKEN":true})",
         R"({"apiKey" : <redacted>, "Password":"<redacted>", "TOKEN":<redacted>})"},
        {R"({"keys":{"secret":"s"},"list":["token","x"]})",
         R"({"keys":{"secret":"<redacted>"},"list":["token","x"]})"},
        {R"(42["init_session",{"accessToken":"abc-cut-off)",
         R"(42["init_session",{"accessToken":"<redacted>")"},
        {R"({"passwd":)", R"({"passwd":)"},
        {R"(not json "token": "v)", R"(not json "token": "<redacted>")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RedactSecrets(c.text), c.redacted);
    }
}

TEST(RedactTests, AnExcerptIsCutFromTheRedactedText) {
    std::string frame = R"(42["init_session",{"pad":")" + std::string(40, 'x') +
                        R"(","accessToken":"tok-0123456789abcdef"}])";
    std::string excerpt = FrameExcerpt(frame);
    EXPECT_EQ(excerpt.find("tok-"), std::string::npos) << excerpt;
    // Looks for the start of the marker alone, since the end of the excerpt may cut it.
    EXPECT_NE(excerpt.find("<red"), std::string::npos) << excerpt;
}

}  // namespace
}  // namespace Engine::Net
