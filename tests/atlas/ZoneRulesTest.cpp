/*
 * Exercises zone rule evaluation on small rule files written as text. It checks how a rule's month
 * and day code become a moment in a given year, and which rule of a list holds in a year. It also
 * checks how EvaluateZone combines zone periods, the saving sections and messages into an answer:
 * saving text, offset, names and notes. ZoneFile assembles the sections, At builds local moments
 * (noon by default), and Without drops a line to break a file. Broken files must throw
 * tZoneFileError, unknown day codes only flag a rule error, and a file written back to lines must
 * parse to the same values.
 */
#include "atlas/ZoneEvaluation.h"

#include "core/ZoneText.h"

#include <gtest/gtest.h>

using namespace ortolan;

namespace {

// A zone file from its sections; the rule sections are given as text.
QStringList ZoneFile(const QString& zones, const QString& dst1s, const QString& dst1e,
                     const QString& extra = QString(), const QString& messages = QString())
{
    // Sections come out in this order: description, zone periods, messages, first saving start and
    // end, then any extra text. An empty argument still leaves its tags, with an empty line
    // between them.
    QString text = QStringLiteral("<zone.desc>\nTest zone\n<zone.start>\n") + zones
                   + QStringLiteral("\n</zone.start>\n<messages>\n") + messages
                   + QStringLiteral("\n</messages>\n<dst1.start>\n") + dst1s
                   + QStringLiteral("\n</dst1.start>\n<dst1.end>\n") + dst1e
                   + QStringLiteral("\n</dst1.end>\n") + extra;
    // Each remaining saving section not already supplied in extra is appended empty. The parser
    // rejects a file that lacks any opening or closing tag, as the broken cases below show.
    for (const char* tag : {"dst2.start", "dst2.end", "dsth.start", "dsth.end"})
        if (!text.contains(QLatin1Char('<') + QString::fromLatin1(tag) + QLatin1Char('>')))
            text += QStringLiteral("<%1>\n</%1>\n").arg(QString::fromLatin1(tag));
    // Splitting on newlines keeps empty lines, including one after the final closing tag.
    return text.split(QLatin1Char('\n'));
}

// Noon by default keeps most cases away from the hours around a change of the clocks.
tLocalMoment At(int y, int m, int d, int h = 12, int min = 0)
{
    return LocalMoment(QDate(y, m, d), h, min);
}

// A zone period line holds start year, month and day, offset, name and German name. An optional
// seventh field sets the hour the period starts: the 1945 periods below give CET until 1:59 and
// MSK from 2:00.
const QString kCet = QStringLiteral("1893,4,1,+1,CET,MEZ");

// Takes the lines by value and removes every line equal to the given one, which yields a file
// missing that tag.
QStringList Without(QStringList lines, const char* line)
{
    lines.removeAll(QString::fromLatin1(line));
    return lines;
}

} // namespace

TEST(ZoneRules, DayCodesFindTheirDays)
{
    // Days of the change in 2024 and 2025 by day code (calendar checked by hand).
    const struct { int code; int year; int month; int day; } cases[] = {
        {15, 2024, 3, 15},
        {-1, 2024, 9, 1},  {-2, 2024, 9, 7},  {-3, 2024, 9, 2},  {-4, 2024, 9, 6},
        {-5, 2024, 3, 31}, {-5, 2024, 10, 27}, {-5, 2025, 3, 30}, {-6, 2024, 9, 30},
        {-48, 2024, 10, 31}, {-49, 2024, 5, 31}, {-50, 2024, 8, 31}, {-50, 2024, 9, 28},
        {-7, 2024, 9, 8},  {-7, 2024, 6, 2},  {-8, 2024, 3, 10}, {-9, 2024, 3, 10},
        {-11, 2024, 3, 17}, {-15, 2024, 3, 17}, {-16, 2024, 3, 17}, {-18, 2024, 3, 24},
        {-19, 2024, 3, 24}, {-20, 2024, 3, 24}, {-22, 2024, 3, 24}, {-23, 2024, 3, 24},
        {-33, 2024, 3, 24}, {-40, 2024, 3, 10}, {-70, 2024, 3, 10}, {-77, 2024, 3, 17},
        {-100, 2024, 3, 10},
        {-13, 2024, 3, 16}, {-21, 2024, 3, 23}, {-24, 2024, 3, 30}, {-25, 2024, 3, 30},
        {-76, 2024, 3, 16}, {-80, 2024, 3, 9},
        {-17, 2024, 3, 15}, {-26, 2024, 3, 29}, {-32, 2024, 3, 29},
        {-10, 2024, 3, 11}, {-14, 2024, 3, 18}, {-39, 2024, 3, 4}, {-71, 2024, 3, 4},
        {-90, 2024, 3, 11}, {-91, 2024, 3, 25},
    };
    for (const auto& c : cases) {
        tTZRule rule;
        rule.rStartYear = 1900;
        rule.rMonth = c.month;
        rule.rDay = c.code;
        // A fractional hour is read as minutes, so 2.5 must give 2:30 on the expected day.
        rule.rHour = 2.5;
        const tRuleMoment m = RuleMomentInYear(rule, c.year);
        EXPECT_TRUE(m.found) << c.code;
        EXPECT_FALSE(m.ruleError) << c.code;
        EXPECT_EQ(m.moment, At(c.year, c.month, c.day, 2, 30)) << "code " << c.code << " " << c.year;
    }
    // The fields are start year, month, day code, hour and invert. Hour 24 lands on 23:59:59 of
    // the same day, not on the next day.
    tTZRule rule{1900, 10, 5, 24.0, false};
    EXPECT_EQ(RuleMomentInYear(rule, 2000).moment, LocalMoment(QDate(2000, 10, 5), 23, 59, 59));
    // An unknown day code still yields a moment, but it flags a rule error. It falls back to the
    // 1st of the month at 2:00, dropping the 0.75 of the hour.
    rule = {1900, 10, -99, 2.75, false};
    const tRuleMoment bad = RuleMomentInYear(rule, 2000);
    EXPECT_TRUE(bad.found);
    EXPECT_TRUE(bad.ruleError);
    EXPECT_EQ(bad.moment, At(2000, 10, 1, 2, 0));
    // Day 0 finds nothing in that year. The zone files below use 1980,1,0,0 for sections without a
    // change.
    rule = {1900, 10, 0, 2.0, false};
    EXPECT_FALSE(RuleMomentInYear(rule, 2000).found);
}

// The rules start in 1980, 1996 and 2010, and a year takes the last rule started by then. 1950
// lies before all of them and still gets the first rule. The invert flag comes with whichever rule
// is chosen.
TEST(ZoneRules, RuleOfTheYearIsTheLastStartedOne)
{
    const std::vector<tTZRule> list = {{1980, 3, 1, 2, false}, {1996, 3, 2, 2, false}, {2010, 3, 3, 2, true}};
    const struct { int year; int day; bool invert; } cases[] = {
        {1950, 1, false}, {1980, 1, false}, {1995, 1, false}, {1996, 2, false}, {2009, 2, false},
        {2010, 3, true},  {2099, 3, true},
    };
    for (const auto& c : cases) {
        const tRuleMoment m = FindRuleMoment(list, c.year);
        EXPECT_EQ(m.moment, At(c.year, 3, c.day, 2, 0)) << c.year;
        EXPECT_EQ(m.invert, c.invert) << c.year;
    }
    // An empty list finds nothing.
    EXPECT_FALSE(FindRuleMoment({}, 2000).found);
}

TEST(ZoneRules, NorthernAndSouthernSummer)
{
    // Saving starts on day code -5 of March at 2:00 and ends on day code -5 of October at 3:00,
    // both rules counting from 1980.
    const tZoneRuleFile north = ParseZoneRuleFile(ZoneFile(kCet, QStringLiteral("1980,3,-5,2"),
                                                           QStringLiteral("1980,10,-5,3")));
    EXPECT_EQ(north.description, QStringLiteral("Test zone"));
    // Offsets are hours and minutes written as one number, so 200 means +2:00. On 31 March 2024,
    // 1:59 is still standard time and 2:00 is already saving.
    const struct { tLocalMoment t; const char* dst; int offset; } northCases[] = {
        {At(2024, 7, 1), "1", 200},
        {At(2024, 12, 1), "0", 100},
        {At(1950, 7, 1), "1", 200},  // the only rule reaches back before 1980
        {At(2024, 3, 31, 1, 59), "0", 100},
        {At(2024, 3, 31, 2, 0), "1", 200},
        {At(2024, 10, 27, 4, 0), "0", 100},
    };
    for (const auto& c : northCases) {
        const tZoneAnswer a = EvaluateZone(north, c.t, false);
        EXPECT_EQ(a.dst, QString::fromLatin1(c.dst));
        EXPECT_EQ(a.offset, c.offset);
        // The offset text must be the padded form of the same value.
        EXPECT_EQ(a.tzText, FormatZoneTextPadded(c.offset));
        // The name in force: the summer name while saving.
        EXPECT_EQ(a.name, a.dst == QLatin1String("1") ? QStringLiteral("CEST") : QStringLiteral("CET"));
    }
    // The third argument chooses the German names.
    EXPECT_EQ(EvaluateZone(north, At(2024, 7, 1), true).name, QStringLiteral("MESZ"));
    EXPECT_EQ(EvaluateZone(north, At(2024, 12, 1), true).name, QStringLiteral("MEZ"));

    QStringList southLines = ZoneFile(QStringLiteral("1900,1,1,+10,AEST,AEST"),
                                      QStringLiteral("1971,10,-1,2"), QStringLiteral("1971,3,-1,3"));
    // The hemisphere section goes after all the others. With south, the saving from October to
    // March spans the turn of the year, so January reads as summer and June as winter.
    southLines << QStringLiteral("<dst.hemisphere>") << QStringLiteral("south");
    const tZoneRuleFile south = ParseZoneRuleFile(southLines);
    EXPECT_TRUE(south.southern);
    EXPECT_EQ(EvaluateZone(south, At(2024, 1, 15), false).dst, QStringLiteral("1"));
    EXPECT_EQ(EvaluateZone(south, At(2024, 6, 15), false).dst, QStringLiteral("0"));
    // AEST +10 plus an hour of saving gives 1100 on 24 December.
    EXPECT_EQ(EvaluateZone(south, At(2024, 12, 24), false).offset, 1100);
}

TEST(ZoneRules, InvertedRulesSpanTheTurnOfTheYear)
{
    // Year by year: 1942 saving all year from a start in 1941, 1943 only until
    // April, 1944 without any, 1945 inside the year, 1946 from November on.
    const tZoneRuleFile f = ParseZoneRuleFile(ZoneFile(
        kCet,
        QStringLiteral("!1941,4,1,2\n!1942,1,1,0\n!1943,1,0,0\n1944,1,0,0\n1945,4,2,2\n!1946,11,3,2\n1947,1,0,0"),
        QStringLiteral("1941,1,0,0\n1942,1,0,0\n1943,4,5,3\n1944,1,0,0\n1945,9,16,3\n1946,1,0,0\n1947,1,0,0")));
    // 1943's saving ends at 3:00 on 5 April: 2:59 is still saving, while 4:00 is past the repeated
    // hour and standard.
    const struct { tLocalMoment t; const char* dst; } cases[] = {
        {At(1941, 3, 1), "0"}, {At(1941, 12, 31), "1"}, {At(1942, 1, 1, 0, 0), "1"},
        {At(1942, 6, 1), "1"}, {At(1943, 4, 5, 2, 59), "1"}, {At(1943, 4, 5, 4, 0), "0"},
        {At(1943, 12, 1), "0"}, {At(1944, 7, 1), "0"}, {At(1945, 4, 1), "0"}, {At(1945, 7, 1), "1"},
        {At(1945, 10, 1), "0"}, {At(1946, 6, 1), "0"}, {At(1946, 12, 1), "1"}, {At(1947, 7, 1), "0"},
    };
    // MomentYear labels a failure with the year of its case.
    for (const auto& c : cases)
        EXPECT_EQ(EvaluateZone(f, c.t, false).dst, QString::fromLatin1(c.dst)) << MomentYear(c.t);
}

TEST(ZoneRules, RepeatedHourAsksAndDefaultsToNo)
{
    // dst1 changes at 2:00 in March and October. dst2 adds double summer time from 1 May to 1
    // June. dsth's only change is its end on 1 August at 2:00.
    const tZoneRuleFile f = ParseZoneRuleFile(ZoneFile(
        kCet, QStringLiteral("1980,3,-5,2"), QStringLiteral("1980,10,-5,2"),
        QStringLiteral("<dst2.start>\n1980,5,1,2\n</dst2.start>\n<dst2.end>\n1980,6,1,2\n</dst2.end>\n"
                       "<dsth.start>\n1980,1,0,0\n</dsth.start>\n<dsth.end>\n1980,8,1,2\n</dsth.end>\n")));
    const tLocalMoment inRepeated = At(2024, 10, 27, 2, 30);
    // Without a callback, the repeated hour is read as no saving, yet the answer still lists the
    // question's message key.
    tZoneAnswer a = EvaluateZone(f, inRepeated, false);
    EXPECT_EQ(a.dst, QStringLiteral("0"));
    EXPECT_EQ(a.askedKeys, QStringList{QStringLiteral("aMsgOverlap")});
    QStringList asked;
    // The callback receives the message key and its question key. Answering yes reads the hour as
    // saving, giving +2:00.
    a = EvaluateZone(f, inRepeated, false, [&](const QString& msg, const QString& q) {
        asked << msg + QLatin1Char('/') + q;
        return true;
    });
    EXPECT_EQ(a.dst, QStringLiteral("1"));
    EXPECT_EQ(a.offset, 200);
    EXPECT_EQ(asked, QStringList{QStringLiteral("aMsgOverlap/aMsgOverlapQ")});
    // An hour after the change nobody is asked.
    EXPECT_TRUE(EvaluateZone(f, At(2024, 10, 27, 3, 0), false).askedKeys.isEmpty());
    // Double summer time: "2" inside, its own question at its end.
    EXPECT_EQ(EvaluateZone(f, At(2024, 5, 15), false).offset, 300);
    // Inside double summer time, 15 May gives 300, which is +1 plus two hours. At its end the
    // question has its own key, and when answered yes the hour stays at "2".
    a = EvaluateZone(f, At(2024, 6, 1, 2, 15), false, [](const QString&, const QString&) { return true; });
    EXPECT_EQ(a.askedKeys, QStringList{QStringLiteral("aMsgOverlap2")});
    EXPECT_EQ(a.dst, QStringLiteral("2"));
    // Half-hour saving: the question covers thirty minutes only.
    EXPECT_EQ(EvaluateZone(f, At(2024, 8, 1, 2, 29), false).askedKeys, QStringList{QStringLiteral("aMsgOverlap")});
    // By 2:30 the half-hour repeat is already over, so nothing is asked.
    EXPECT_TRUE(EvaluateZone(f, At(2024, 8, 1, 2, 30), false).askedKeys.isEmpty());
}

// Half-hour saving is added in minutes and carried into the hour: +9:45 gives 10:15 (1015), -10
// gives -9:30 (-930), and -0:45 gives -0:15 (-15).
TEST(ZoneRules, HalfHourSavingCarriesIntoTheNextHour)
{
    const struct { const char* zone; int offset; } cases[] = {
        {"+9:45", 1015}, {"+9:30", 1000}, {"+10:30", 1100}, {"+10", 1030},
        {"-9:45", -915}, {"-10", -930}, {"-3:30", -300}, {"-0:15", 15}, {"-0:45", -15},
    };
    for (const auto& c : cases) {
        // dst1 has no changes. The half-hour section runs from 1 March to 1 October, so 1 July
        // 2000 falls inside it.
        const tZoneRuleFile f = ParseZoneRuleFile(ZoneFile(
            QStringLiteral("1900,1,1,%1,X,X").arg(QString::fromLatin1(c.zone)),
            QStringLiteral("1980,1,0,0"), QStringLiteral("1980,1,0,0"),
            QStringLiteral("<dsth.start>\n1980,3,1,2\n</dsth.start>\n<dsth.end>\n1980,10,1,2\n</dsth.end>\n")));
        const tZoneAnswer a = EvaluateZone(f, At(2000, 7, 1), false);
        // The saving text is "0:30", not a count of hours.
        EXPECT_EQ(a.dst, QStringLiteral("0:30"));
        EXPECT_EQ(a.offset, c.offset) << c.zone;
    }
}

TEST(ZoneRules, SavingIsAddedInMinutes)
{
    // Dublin in 1916: Dublin mean time -0:25, summer time one hour more.
    const struct { const char* zone; int offset; const char* text; } cases[] = {
        {"-0:25", 35, "+0:35"}, {"-3:30", -230, "-2:30"}, {"+5:45", 645, "+6:45"}, {"-0:45", 15, "+0:15"},
    };
    // An hour of saving is added to the offset in minutes before being written back as hours and
    // minutes. -0:25 is -25 minutes, plus 60 gives 35, so +0:35. -0:45 plus 60 gives +0:15,
    // written 15.
    for (const auto& c : cases) {
        const tZoneRuleFile f = ParseZoneRuleFile(ZoneFile(QStringLiteral("1900,1,1,%1,X,X").arg(QString::fromLatin1(c.zone)),
                                                           QStringLiteral("1980,3,1,2"), QStringLiteral("1980,10,1,2")));
        const tZoneAnswer a = EvaluateZone(f, At(2000, 7, 1), false);
        EXPECT_EQ(a.offset, c.offset) << c.zone;
        EXPECT_EQ(a.tzText, QString::fromLatin1(c.text)) << c.zone;
    }
}

TEST(ZoneRules, ZonePeriodsLocalMeanTimeAndNotes)
{
    // Messages are written from,to|English|German, where -1 leaves an end open. The second and
    // third periods start at the hour given in their seventh field.
    const tZoneRuleFile f = ParseZoneRuleFile(ZoneFile(
        QStringLiteral("1893,4,1,+1,CET,MEZ\n1945,5,24,+3,MSK,MSK,2\n1945,9,24,+1,CET,MEZ,3"),
        QStringLiteral("1980,1,0,0"), QStringLiteral("1980,1,0,0"), QString(),
        QStringLiteral("-1,-1|always|immer\n1945,1946|war|Krieg\n-1,1900|old|alt\n2000,-1|new|neu")));
    // Before 1 April 1893 the first period has not begun, so the text is L and the name LMT. The
    // notes are every message whose years contain the moment, in file order.
    const struct { tLocalMoment t; const char* tz; const char* name; QStringList notes; } cases[] = {
        {At(1893, 3, 31, 23, 59), "L", "LMT", {"always", "old"}},
        {At(1893, 4, 1, 0, 0), "+1", "CET", {"always", "old"}},
        {At(1945, 5, 24, 1, 59), "+1", "CET", {"always", "war"}},
        {At(1945, 5, 24, 2, 0), "+3", "MSK", {"always", "war"}},
        {At(1945, 9, 24, 3, 0), "+1", "CET", {"always", "war"}},
        {At(2024, 1, 1), "+1", "CET", {"always", "new"}},
    };
    for (const auto& c : cases) {
        const tZoneAnswer a = EvaluateZone(f, c.t, false);
        EXPECT_EQ(a.tzText, QString::fromLatin1(c.tz));
        EXPECT_EQ(a.name, QString::fromLatin1(c.name));
        EXPECT_EQ(a.notes, c.notes);
    }
    // With German names chosen, local mean time is called LZ and the notes come in German.
    const tZoneAnswer lz = EvaluateZone(f, At(1800, 1, 1), true);
    EXPECT_EQ(lz.name, QStringLiteral("LZ"));
    EXPECT_EQ(lz.offset, kLocalMeanTime);
    EXPECT_EQ(lz.notes, (QStringList{"immer", "alt"}));
}

TEST(ZoneRules, BrokenFilesFailAndUnknownDayCodesOnlyWarn)
{
    // A well-formed file parses. Each broken variant below must throw tZoneFileError, and so must
    // reading a file that does not exist.
    const QStringList good = ZoneFile(kCet, QStringLiteral("1980,3,-5,2"), QStringLiteral("1980,10,-5,3"));
    EXPECT_NO_THROW(ParseZoneRuleFile(good));
    const struct { const char* what; QStringList lines; } broken[] = {
        {"no zone period", ZoneFile(QString(), QStringLiteral("1980,3,-5,2"), QStringLiteral("1980,10,-5,3"))},
        {"bad zone number", ZoneFile(QStringLiteral("18x3,4,1,+1,CET,MEZ"), QString(), QString())},
        {"bad offset", ZoneFile(QStringLiteral("1893,4,1,+1h,CET,MEZ"), QString(), QString())},
        // Found by the fuzzer: hours * 100 overflowed.
        {"offset out of range", ZoneFile(QStringLiteral("1893,4,1,219194945,CET,MEZ"), QString(), QString())},
        {"offset out of range with minutes", ZoneFile(QStringLiteral("1893,4,1,-2191949:45,CET,MEZ"), QString(), QString())},
        {"bad rule number", ZoneFile(kCet, QStringLiteral("1980,3,last,2"), QString())},
        {"bad rule time", ZoneFile(kCet, QStringLiteral("1980,3,-5,2:x"), QString())},
        {"bad message", ZoneFile(kCet, QString(), QString(), QString(), QStringLiteral("19x,2|a|b"))},
        {"missing closing tag", Without(good, "</dsth.end>")},
        {"missing opening tag", Without(good, "<dst2.start>")},
        {"missing description", Without(good, "<zone.desc>")},
    };
    for (const auto& b : broken)
        EXPECT_THROW(ParseZoneRuleFile(b.lines), tZoneFileError) << b.what;
    EXPECT_THROW(ReadZoneRuleFile(QStringLiteral("/nonexistent/tz_xx.idx")), tZoneFileError);

    // An unknown day code does not throw. The evaluation flags ruleError and uses the fallback
    // moment on the 1st of the month.
    const tZoneRuleFile odd = ParseZoneRuleFile(ZoneFile(kCet, QStringLiteral("1980,3,-12,2:30"),
                                                         QStringLiteral("1980,10,-5,3")));
    const tZoneAnswer a = EvaluateZone(odd, At(2024, 3, 1, 2, 0), false);
    EXPECT_TRUE(a.ruleError);
    EXPECT_EQ(a.dst, QStringLiteral("1"));  // taken as 1 March at 2:00
}

TEST(ZoneRules, WrittenLinesReadBackTheSame)
{
    const tZoneRuleFile f = ParseZoneRuleFile(ZoneFile(
        QStringLiteral("1893,4,1,+1,CET,MEZ\n1945,5,24,+3,MSK,MSK,2\n1950,1,1,-3:30,NST,NST"),
        QStringLiteral("!1980,3,-5,2:30"), QStringLiteral("1980,10,-5,3"), QString(),
        QStringLiteral("1945,1946|war|Krieg")));
    // Writing the parsed file back as lines and parsing those again must keep several values: the
    // period starts, the offset -3:30 as -330, the German message text, and the inverted rule with
    // its 2:30 hour as 2.5.
    const tZoneRuleFile back = ParseZoneRuleFile(ZoneRuleFileLines(f));
    ASSERT_EQ(back.zones.size(), 3u);
    EXPECT_EQ(back.zones[1].ZoneStart, f.zones[1].ZoneStart);
    EXPECT_EQ(back.zones[2].TZDelta, -330);
    EXPECT_EQ(back.messages[0].Text_de, QStringLiteral("Krieg"));
    ASSERT_EQ(back.rules[rlDst1Start].size(), 1u);
    EXPECT_TRUE(back.rules[rlDst1Start][0].rInvert);
    EXPECT_DOUBLE_EQ(back.rules[rlDst1Start][0].rHour, 2.5);
}
