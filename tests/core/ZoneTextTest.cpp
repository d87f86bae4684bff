/*
 * Tests the zone-offset text. A value packs hours and minutes as hours × 100 + minutes with the
 * sign on the whole, so -3:30 is -330, and the letter L stands for local mean time. Writing omits
 * zero minutes, while the padded form adds a plus sign on zero and two-digit minutes.
 */
#include "core/ConversionError.h"
#include "core/ZoneText.h"

#include <gtest/gtest.h>

#include <utility>

namespace ortolan {
namespace {

TEST(ZoneText, Reads) {
    // Blanks around the text are ignored, and hours reach 99 either way.
    const std::pair<const char*, int> cases[] = {
        {"L", kLocalMeanTime}, {"+1", 100},    {"-3:30", -330}, {"5:45", 545},
        {"-0:30", -30},        {"+0:30", 30},  {" 2 ", 200},    {"0", 0},
        {"-12", -1200},        {"+5:30", 530}, {"-99:59", -9959}, {"99", 9900},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseZoneText(QString::fromLatin1(text)), value) << text;
}

TEST(ZoneText, RejectsOtherForms) {
    // Refused: letters, a lone sign, a missing field, a signed minute, three fields, minutes past
    // 59, decimals and hours of 100 or more.
    for (const char* text : {"abc", "", "+", "5:", ":30", "5:3a", "5:-30", "5:+30", "1:2:3", "5:60",
                             "99999999999", "2147483647", "1.5",
                             // Offsets no clock has; hours * 100 of the first would overflow.
                             "219194945", "-219194945", "100", "-100:30", "999999999:59"})
        EXPECT_THROW(ParseZoneText(QString::fromLatin1(text)), tConversionError) << text;
}

TEST(ZoneText, Writes) {
    struct tWriteCase {
        int value;
        const char* plain;
        const char* padded;
    };
    const tWriteCase cases[] = {
        {100, "+1", "+1"},         {-500, "-5", "-5"},       {530, "+5:30", "+5:30"},
        {0, "0", "+0"},            {-30, "-0:30", "-0:30"},  {-330, "-3:30", "-3:30"},
        {545, "+5:45", "+5:45"},   {505, "+5:5", "+5:05"},   {kLocalMeanTime, "L", "L"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatZoneText(c.value).toStdString(), c.plain) << c.value;
        EXPECT_EQ(FormatZoneTextPadded(c.value).toStdString(), c.padded) << c.value;
        // The padded text reads back as the value it came from.
        EXPECT_EQ(ParseZoneText(FormatZoneTextPadded(c.value)), c.value) << c.value;
    }
}

TEST(ZoneText, Hours) {
    EXPECT_DOUBLE_EQ(ZoneHours(530), 5.5);
    EXPECT_DOUBLE_EQ(ZoneHours(-330), -3.5);
    // Local mean time gives 99 as its hours.
    EXPECT_DOUBLE_EQ(ZoneHours(kLocalMeanTime), 99.0);
}

} // namespace
} // namespace ortolan
