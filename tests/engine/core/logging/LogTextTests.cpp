/*
 * Feeds fixed byte strings to Escaped and Excerpt and compares the exact text returned. Control
 * characters, invalid UTF-8 and Unicode line separators must come out as visible escapes, while
 * ordinary accented text and emoji pass through unchanged.
 */
#include <gtest/gtest.h>
#include <string>
#include "engine/core/logging/LogText.h"

using Engine::LogText::Escaped;
using Engine::LogText::Excerpt;

namespace {
struct EscapeCase {
    std::string in;
    std::string out;
};
}  // namespace

TEST(LogTextTest, EscapesWhatCouldBreakALineOrDriveATerminal) {
    // The string with a nul gives its length of 13, because a plain literal would end at that
    // byte. Backslashes are doubled, so text that already contains "\n" as two characters stays
    // distinct from a real line break.
    const EscapeCase cases[] = {
        {"plain key_1", "plain key_1"},
        {"a\nforged: line", "a\\nforged: line"},
        {"cr\r tab\t", "cr\\r tab\\t"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {std::string("nul\0bel\a del\x7f", 13), "nul\\x00bel\\x07 del\\x7f"},
        {"back\\nslash", "back\\\\nslash"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x9d", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x9d"},
        {"nel\xc2\x85 csi\xc2\x9b", "nel\\u0085 csi\\u009b"},
        {"ls\xe2\x80\xa8ps\xe2\x80\xa9", "ls\\u2028ps\\u2029"},
        {"raw csi \x9b bad \xff", "raw csi \\x9b bad \\xff"},
        {"overlong \xc0\xaf surrogate \xed\xa0\x80", "overlong \\xc0\\xaf surrogate \\xed\\xa0\\x80"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
    };
    for (auto& c : cases) EXPECT_EQ(Escaped(c.in), c.out) << c.out;
}

TEST(LogTextTest, ExcerptKeepsShortTextWholeAndBoundsLongText) {
    EXPECT_EQ(Excerpt("short\n", 6), "short\\n");
    EXPECT_EQ(Excerpt(std::string(25'000'000, 'v'), 4), "vvvv... (25000000 bytes)");
    // The cut falls inside the euro sign: it goes whole to the left-out part, never half.
    EXPECT_EQ(Excerpt("ab\u20accd", 4), "ab... (7 bytes)");
    // The limit counts input bytes before escaping: two line breaks fit and print as four
    // characters.
    EXPECT_EQ(Excerpt("\n\n\n\n\n", 2), "\\n\\n... (5 bytes)");
}
