/*
 * Checks the shipped language resources against the program. Every key the sources request, found
 * by scanning them with regular expressions, must resolve in both the English and the German file,
 * together with the keys the sources assemble at run time. Further tests compare the two files key
 * for key, including their placeholders and list lengths, and check that each Sabian file holds
 * one line per degree. Files are read from the folders given at build time as ORTOLAN_RESOURCES
 * and ORTOLAN_SOURCE_DIR.
 */
#include "core/Bodies.h"
#include "core/Codepage.h"
#include "core/CommaText.h"
#include "core/Lang.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

namespace ortolan {
namespace {

const QString kResources = QStringLiteral(ORTOLAN_RESOURCES);

// A failed load is reported, but the test goes on with whatever the object holds.
tLangData Load(const QString& file) {
    tLangData lang;
    EXPECT_TRUE(lang.LoadLangFile(kResources + "/" + file)) << file.toStdString();
    return lang;
}

// Collects key names in file order from the raw resource lines; a line without "=" or starting
// with "=" is skipped.
QStringList Keys(const tLangData& lang) {
    QStringList keys;
    for (const QString& line : lang.ResStrings())
        if (const int eq = line.indexOf('='); eq > 0)
            keys << line.left(eq);
    return keys;
}

// Every key the program's sources ask for literally.
std::set<QString> KeysInSources() {
    // Matches Text, LangText or Hint calls whose key is a QStringLiteral or QLatin1String,
    // optionally after a first argument free of parentheses, braces and quotes; keys containing a
    // quote or backslash are not matched.
    static const QRegularExpression literal(
        QStringLiteral(R"re(\b(?:Text|LangText|Hint)\((?:[^(){}"]*?,\s*)?Q(?:StringLiteral|Latin1String)\("([^"\\]+)"\))re"));
    // Matches Button calls whose second argument is captions or captions_ and captures one or two
    // quoted keys after the third argument.
    static const QRegularExpression buttons(QStringLiteral(R"re(Button\(\s*\w+,\s*captions_?,\s*[^,]+,\s*"([^"]+)"(?:,\s*"([^"]+)")?)re"));
    std::set<QString> keys;
    QDirIterator it(QStringLiteral(ORTOLAN_SOURCE_DIR), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString text = *ReadTextFile(it.next());
        for (const QRegularExpression* re : {&literal, &buttons}) {
            auto m = re->globalMatch(text);
            while (m.hasNext()) {
                const auto match = m.next();
                // Captures are numbered from 1; an empty capture is the absent optional second
                // Button key.
                for (int i = 1; i <= match.lastCapturedIndex(); ++i)
                    if (!match.captured(i).isEmpty() && !match.captured(i).contains('%'))  // templates: BuiltKeys
                        keys.insert(match.captured(i));
            }
        }
    }
    return keys;
}

// Keys the sources build from parts.
std::set<QString> BuiltKeys() {
    // Keys listed by hand because the scan cannot see them: those formed from a number with arg(),
    // and the literal names in the table below.
    std::set<QString> keys;
    const auto add = [&](const QString& k) { keys.insert(k); };
    for (int i = 0; i <= 9; ++i) add(QStringLiteral("Moon%1").arg(i));
    for (int a : {3, 5, 7, 8, 9, 12}) add(QStringLiteral("AspKey%1").arg(a));
    for (int i = 0; i <= 5; ++i) add(QStringLiteral("HouseSystem%1").arg(i));
    for (int i = 0; i <= 3; ++i) add(QStringLiteral("cDST0%1").arg(i));
    for (int i = 0; i <= 9; ++i) add(QStringLiteral("LSrc0%1").arg(i));
    for (int i = 1; i <= 9; ++i) add(QStringLiteral("SSrc0%1").arg(i));
    add("LSrc10"); add("SSrc10");
    for (int i = 1; i <= 8; ++i) add(QStringLiteral(")]%1").arg(i));
    for (int i = 1; i <= 3; ++i) add(QStringLiteral("Err13*%1").arg(i));
    for (int i = 1; i <= 2; ++i) add(QStringLiteral("Err21*%1").arg(i));
    for (int i = 1; i <= 12; ++i) add(QStringLiteral("%1. House").arg(i));
    for (const char* k : {"LabelPlanet", "Ruler", "Exalt.", "Tripl.", "Bound", "Face", "Fall", "Detr.", "EndDisp",
                          "F", "E", "A", "W", "C", "V", "M", "ShowRadix", "ShowAspects", "ShowDignity", "ShowRadix.Hint",
                          "ShowAspects.Hint", "ShowDignity.Hint", "LabelRadix", "LabelProgr", "LabelTrPr", "LabelDir",
                          "RadixHint", "ProgrHint", "PrTrHint", "DirHint", "MoveYear", "MoveMonth", "MoveDay", "MoveHour",
                          "MoveMinute", "rgZodiacMode", "rgColor", "rgLilith", "rgRulership", "rgZodiacMode.Items",
                          "rgColor.Items", "rgLilith.Items", "rgRulership.Items", "DefLocPanel", "HousePanel",
                          "WeightPanel", "gbOrbs", "cgShowMinors", "def_LabelLon", "def_LabelLat", "def_LabelPlace",
                          "def_LabelCountry", "WheelOne", "WheelTwo", "WheelComp", "Search", "Prefs", "LabelKind",
                          "LabelPerson", "LabelDate", "LabelTime", "LabelPlace", "LabelCountry", "LabelLon", "LabelLat",
                          "LabelTZ", "LabelTZName", "LabelVia", "LabelComment", "LabelDST", "LabelSource", "wAC", "wMC",
                          "Natal", "Transits", "BtnCycle", "Unused", "Birth Planet", "Midpoint Planet", "BCStr", "East",
                          "West", "One", "Two", "Tr. Node", "MoveDay", "wl0", "wl2", "wl3", "wl4", "wle",
                          "OneSaveEventHint", "TwoSaveEventHint", "OneLoadEventHint", "TwoLoadEventHint",
                          "ImportSaved"})
        add(QLatin1String(k));
    return keys;
}

class LanguageFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(LanguageFiles, HoldEveryKeyTheProgramAsks) {
    const tLangData lang = Load(QLatin1String(GetParam()));
    std::set<QString> keys = KeysInSources();
    const std::set<QString> built = BuiltKeys();
    keys.insert(built.begin(), built.end());
    // Without this floor, a scan that matched almost nothing would pass with an empty missing
    // list.
    ASSERT_GT(keys.size(), 250u);
    QStringList missing;
    for (const QString& key : keys)
        if (LangText(lang, key) == kNotAvailable)
            missing << key;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(" | ").toStdString();

    // Body names, in both forms, come from the language too.
    const tAngleNames angles;
    // Each body code must have a name with alt false and with alt true.
    for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 21, 17066, 18405, 60000, 100377, 101, 102,
                     112, 120, 150, 160, 161, 180, 181, 200, 214, 220, 221, 301, 314, 320, 321})
        for (bool alt : {false, true})
            EXPECT_NE(BodyName(lang, angles, code, alt), kNotAvailable) << code;
}

TEST_P(LanguageFiles, HaveNoEmptyOrPlaceholderTexts) {
    const tLangData lang = Load(QLatin1String(GetParam()));
    for (const QString& key : Keys(lang)) {
        const QString text = LangText(lang, key);
        // Every key present must have visible text and must not hold the not-available marker
        // itself.
        EXPECT_FALSE(text.trimmed().isEmpty()) << key.toStdString();
        EXPECT_NE(text, kNotAvailable) << key.toStdString();
    }
}

// With equal houses the 10th and 4th cusps are no Midheaven and Imum Coeli:
// they carry the house names, in the one form the language uses for houses.
TEST_P(LanguageFiles, EqualHouseAnglesAreNamedAsHouses) {
    const tLangData lang = Load(QLatin1String(GetParam()));
    EXPECT_EQ(LangText(lang, "MCStringE"), LangText(lang, "10. House"));
    EXPECT_EQ(LangText(lang, "MCStringEH"), LangText(lang, "10. House"));
    EXPECT_EQ(LangText(lang, "ICStringE"), LangText(lang, "4. House"));
    // House names sit in the birth planet list from index 24 on, house n at index 23 + n; houses
    // 1, 4 and 10 are not compared here.
    const QStringList birth = ParseCommaText(LangText(lang, "combo_BirthPlanet.Items"));
    // More than 35 entries are needed so that index 23 + 12 = 35 exists.
    ASSERT_GT(birth.size(), 35);
    for (const int house : {2, 3, 5, 6, 7, 8, 9, 11, 12})
        EXPECT_EQ(birth[24 + house - 1], LangText(lang, QStringLiteral("%1. House").arg(house))) << house;
}

// Each TEST_P above runs once per file, with the file name as its parameter.
INSTANTIATE_TEST_SUITE_P(Both, LanguageFiles, ::testing::Values("res.lng", "res_de.lng"));

// A text filled in with %1, %2 … in one language has the same places in the
// other: a missing one drops a value, an extra one shows "%2".
TEST(LanguageFiles, GermanKeepsThePlaceholdersOfEnglish) {
    const tLangData en = Load("res.lng"), de = Load("res_de.lng");
    // Only single-digit placeholders are collected, and they are compared as sets, so order and
    // repetition do not matter.
    static const QRegularExpression place(QStringLiteral("%(\\d)"));
    const auto places = [](const QString& text) {
        std::set<QString> found;
        auto m = place.globalMatch(text);
        while (m.hasNext())
            found.insert(m.next().captured(1));
        return found;
    };
    QStringList differ;
    for (const QString& key : Keys(en))
        if (places(LangText(en, key)) != places(LangText(de, key)))
            differ << key;
    EXPECT_TRUE(differ.isEmpty()) << differ.join(" | ").toStdString();
}

TEST(LanguageFiles, GermanMatchesEnglishKeyForKey) {
    const tLangData en = Load("res.lng"), de = Load("res_de.lng");
    // Both files list the same keys in the same order.
    EXPECT_EQ(Keys(en), Keys(de));
    for (const QString& key : Keys(en)) {
        if (key.endsWith(QLatin1String(".Items")) || key == QLatin1String("PlanetPhaseShort")) {
            // List texts must have as many items in both languages, since items are picked by
            // position, as with the house names above.
            EXPECT_EQ(ParseCommaText(LangText(en, key)).size(), ParseCommaText(LangText(de, key)).size()) << key.toStdString();
        }
        if (key.startsWith(QLatin1String("SSrc"))) {
            EXPECT_EQ(LangText(en, key), LangText(de, key)) << key.toStdString();  // codes written into chart files
        }
    }
    // The era mark must survive the reading of dates (which removes "j" and "g").
    for (const tLangData* lang : {&en, &de}) {
        const QString era = LangText(*lang, "BCStr").toLower();
        EXPECT_FALSE(era.contains('j') || era.contains('g') || era.contains('.'));
        // East and West must each be exactly one character in both languages.
        EXPECT_EQ(LangText(*lang, "East").size(), 1);
        EXPECT_EQ(LangText(*lang, "West").size(), 1);
    }
}

TEST(SabianFiles, HoldOneLinePerDegree) {
    for (const char* file : {"help/sabians.lng", "help/sabians_de.lng"}) {
        const auto text = ReadTextFile(kResources + "/" + QLatin1String(file));
        ASSERT_TRUE(text.has_value()) << file;
        const QStringList lines = SplitLines(*text);
        // Each file must have exactly 360 lines, and every one of them must carry text.
        EXPECT_EQ(lines.size(), 360) << file;
        for (const QString& line : lines)
            EXPECT_FALSE(line.trimmed().isEmpty()) << file;
    }
}

} // namespace
} // namespace ortolan
