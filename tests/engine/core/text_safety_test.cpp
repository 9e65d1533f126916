/*
 * Checks how raw bytes become text fit to show: bad UTF-8 is repaired, the first bad byte is
 * traced to a line and column, and quoted values are cut or escaped. One table of inputs and
 * repaired outputs drives both the repair and the validity check, so a new row tests the two
 * against each other.
 */
#include "engine/core/text_safety.hpp"

#include <gtest/gtest.h>

#include <string>

namespace text = engine::text;

namespace {

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

TEST(TextSafety, BadUtf8IsReplacedOncePerBadPart) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\xA7\xA0", "gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\xA7\xA0"},
        {"a\xFF" "b", "a" + R + "b"},
        {"\xC3", R},                                 // cut short at the end
        {"\xE2\x82", R},                             // one replacement for a truncated sequence
        {"\xE2\x82x", R + "x"},
        {"\xC0\xAF", R + R},                         // overlong form of '/'
        {"\xED\xA0\x80", R + R + R},                 // a surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},         // above U+10FFFF
        {"\x80\x80", R + R},                         // stray continuation bytes
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::validUtf8(c.in), c.out) << c.in;
        // Valid means repair changes nothing, so the rows with equal sides are the valid ones.
        EXPECT_EQ(text::isUtf8(c.in), c.in == c.out) << c.in;
        EXPECT_TRUE(text::isUtf8(text::validUtf8(c.in)));
    }
    EXPECT_EQ(text::firstBadUtf8("ab\ncd\xFF"), 5u);
    auto place = text::placeOf("ab\ncd\xFF", 5);
    EXPECT_EQ(place.line, 2u);
    EXPECT_EQ(place.column, 3u);
}

TEST(TextSafety, QuotedValuesAreCutAndSpelledOut) {
    EXPECT_EQ(text::shortened("short", 10), "short");
    EXPECT_EQ(text::shortened(std::string(1000, 'x'), 10), std::string(10, 'x') + "... (990 more bytes)");
    // A cut never splits a letter.
    EXPECT_EQ(text::shortened("\xC3\xBC\xC3\xBC", 3), "\xC3\xBC... (2 more bytes)");
    EXPECT_EQ(text::printable(std::string("a\0b\x1b", 4)), "a\\x00b\\x1B");
    EXPECT_EQ(text::printable("\xFF"), R);
    // Long values are cut at 80 bytes here: 30000 - 80 = 29920.
    EXPECT_EQ(text::printable(std::string(30000, '7')).size(), 80u + std::string("... (29920 more bytes)").size());
}

}  // namespace
