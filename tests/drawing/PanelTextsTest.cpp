/*
 * Checks the text side of a chart drawing: symbol fonts, the hint, info and link strings of a body
 * label, the text panel's placeholders, row layout and element and quality lines, the weights read
 * from edits, and the sheet's date, time, settings and header texts. Several tests build a chart
 * with ChartWithHouses, wrap it in a tDrawFixture, set a language and call Draw, then search the
 * resulting display lists with TextsEqual. Language data comes either from SetLines with a few
 * key=value lines or from the resource files under ORTOLAN_RESOURCES, and the loops over res.lng
 * and res_de.lng repeat each check in both languages.
 */
#include "DrawingFixture.h"

#include "core/Bodies.h"
#include "core/CommaText.h"

#include "drawing/ChartSheet.h"
#include "drawing/Fonts.h"
#include "drawing/Glyphs.h"
#include "drawing/LabelTexts.h"
#include "drawing/TextPanel.h"
#include "analysis/Weights.h"

#include <QRawFont>

#include <algorithm>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

using test::ChartWithHouses;
using test::TextsEqual;
using test::tDrawFixture;

// A letter passes once some family in SymbolFontFamilies yields a valid raw font whose own family
// name equals the requested one, so a silent fallback to another font does not count, and that
// font supports the first character of the symbol text.
TEST(Glyphs, EverySymbolIsInAnInstalledFont) {
    QStringList missing;
    // Each letter is a key for SymbolText; the symbols that no listed font can show are collected.
    const QString letters = QStringLiteral("asdfghjklvxcqwertoyuQWERTYUOPCM`") + QChar(0x201A) + QChar(0x00AC) +
                            QChar(0x00BA) + QChar(0x2039) + QChar(0x0152);
    for (QChar letter : letters) {
        const QString symbol = SymbolText(QString(letter));
        bool found = false;
        for (const QString& family : SymbolFontFamilies()) {
            QFont font(family);
            const QRawFont raw = QRawFont::fromFont(font);
            if (raw.isValid() && raw.familyName() == family && raw.supportsCharacter(symbol.at(0)))
                found = true;
        }
        // Failures are gathered instead of asserted one at a time, so the final message lists
        // every missing symbol together.
        if (!found)
            missing << symbol;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
}

TEST(LabelTexts, HintInfoAndLinks) {
    tLangData lang = test::TestLang();
    // The appended lines supply the list names and the speed unit that appear in the expected link
    // and info texts below.
    lang.SetLines(lang.ResStrings() + QStringList{"wl0=natal", "wl2=transit", "wle=none", "MoveDay=day"});
    tDrawTexts texts;
    texts.lang = &lang;
    // Every degree gets the same sabian except index 245, so the sabian check proves the lookup
    // uses the degree Mars is in: 245.5 falls in index 245, named degree 246.
    texts.sabians = QStringList(360, QStringLiteral("a symbol"));
    texts.sabians[245] = QStringLiteral("degree 246");

    tPlanet mars;
    mars.PlanetNo = code::Mars;
    mars.PlanetPos = 245.5;
    mars.PlanetDecl = -24.5;
    mars.OutOfBounds = true;
    mars.Speed = 0.433;
    // RelSpeed is derived from the same speed, so the hint's v percentage comes from RelativeSpeed
    // rather than from a hand-set value.
    mars.RelSpeed = RelativeSpeed(code::Mars, 0.433);
    // The last two arguments are the chart number and colour, as in southLinks below; 0 with black
    // gives the natal link.
    const tLabelTexts t = MakeLabelTexts(texts, mars, code::Mars, 245.5, 0, colour::Black);
    // 245.5 lies 5.5 degrees past 240, hence 05 sa 30:00; the declination of -24.5 is shown as
    // 24°30 S.
    EXPECT_EQ(t.hint, "<b><p>Mars</b><br>05 sa 30:00<br>v = 99.9 %<br>d = 24\u00B030 S+</p>");
    // The info line adds the raw speed to four decimals, where the hint shows only the percentage.
    EXPECT_EQ(t.info, "05 sa 30:00 / 24\u00B030 S+<br>0.4330\u00B0/day (99.9 %)");
    EXPECT_EQ(t.sabian, "degree 246");
    EXPECT_EQ(t.link, "<a href=\"-5\">Mars natal</a>");

    // A partner Mars links to the transit list; a partner Ascendant has no entry there.
    EXPECT_EQ(MakeLabelTexts(texts, mars, code::Mars, 245.5, 1, colour::Partner).link,
              "<a href=\"-104\">Mars transit</a>");
    tPlanet ac;
    ac.PlanetNo = code::Ascendant;
    EXPECT_EQ(MakeLabelTexts(texts, ac, code::Ascendant, 10, 1, colour::Partner).link,
              "<a href=\"-1000\">AC none</a>");
    // The south node's links select the node in the lists, never the Sun.
    tPlanet south;
    south.PlanetNo = code::SouthNode;
    south.PlanetDecl = 23.05;
    south.RelSpeed = 0.5;
    // Each row pairs a chart number and colour with the href the link must start with; the
    // progressed row shares chart number 1 with the partner row, so the colour alone decides the
    // target.
    const struct {
        int synNo;
        tArgb colour;
        const char* link;
    } southLinks[] = {{0, colour::Black, "-18"}, {1, colour::Partner, "-117"}, {1, colour::Progressed, "-1000"}};
    for (const auto& c : southLinks)
        EXPECT_TRUE(MakeLabelTexts(texts, south, code::SouthNode, 200, c.synNo, c.colour)
                        .link.startsWith(QStringLiteral("<a href=\"%1\">").arg(QLatin1String(c.link))))
            << c.link;
    // A declination of 23.05 is 23 degrees 3 minutes, north because it is positive.
    EXPECT_TRUE(MakeLabelTexts(texts, south, code::SouthNode, 200, 0, colour::Black).info.contains("23\u00B003 N"));
    // A cusp has no speed: position only.
    EXPECT_EQ(MakeLabelTexts(texts, ac, code::Ascendant, 10, 0, colour::Black).hint, "<b><p>AC</b><br>10 ar 00:00</p>");
}

// A body without data says so in the language shown, never with a position.
TEST(TextPanel, InvalidBodiesShowAPlaceholder) {
    // Each pair is a resource file and the placeholder text it uses for a body without data.
    for (const auto& [file, mark] : {std::pair{"res.lng", "n/a"}, std::pair{"res_de.lng", "n. v."}}) {
        tLangData lang;
        ASSERT_TRUE(lang.LoadLangFile(QStringLiteral(ORTOLAN_RESOURCES "/") + QLatin1String(file)));
        // Only the Sun and Moon get positions; the second argument places the Ascendant at 95.
        tDrawFixture f(ChartWithHouses({{code::Sun, 10}, {code::Moon, 100}}, 95));
        f.texts.lang = &lang;
        const tChartPicture p = f.Draw();
        // Exactly one text shows the Sun's position at 10 degrees.
        EXPECT_EQ(TextsEqual(p.text, "10 ar 00").size(), 1u);
        EXPECT_GE(TextsEqual(p.text, mark).size(), 17u) << file;  // every body but Sun and Moon
    }
}

// Every row name keeps clear of its marks (R, Moon phase or eclipse class)
// and of the position column, in both languages, on screen and in print.
TEST(TextPanel, NamesKeepClearOfTheirMarks) {
    for (const char* file : {"res.lng", "res_de.lng"}) {
        tLangData lang;
        ASSERT_TRUE(lang.LoadLangFile(QStringLiteral(ORTOLAN_RESOURCES "/") + QLatin1String(file)));
        // Every body slot is then filled with a code, a position one degree apart from 10 on, and
        // retrograde from the third slot on, so the R mark widens most rows.
        tChartList chart = ChartWithHouses({}, 95);
        for (int pos = 0; pos < kBodyCount; ++pos) {
            chart[size_t(pos)].PlanetNo = BodyCodeAt(pos, tLilith::Mean);
            chart[size_t(pos)].PlanetPos = 10 + pos;
            chart[size_t(pos)].Valid = true;
            chart[size_t(pos)].Retrograde = pos > 1;
        }
        chart[1].MoonPhase = 29;  // the widest mark: a penumbral lunar eclipse
        for (const bool printing : {false, true}) {
            tDrawFixture f(chart);
            f.texts.lang = &lang;
            // The short phase names are parsed from the language so the Moon row's mark has its
            // real width.
            f.texts.phaseShort = ParseCommaText(LangText(lang, QStringLiteral("PlanetPhaseShort")));
            // angles is emptied before BodyName is called with it below, so the expected name is
            // built from the same input the panel drew with.
            f.texts.angles = {};
            const tChartPicture p = f.Draw(printing);
            // The layout must match the printing flag passed to Draw, or the column limits would
            // belong to the other output.
            const tWheelLayout l = printing ? tWheelLayout::Print() : tWheelLayout::Screen();
            for (int pos = 0; pos < kBodyCount; ++pos) {
                const int code = chart[size_t(pos)].PlanetNo;
                // The true node's row name is read from its language key directly rather than
                // through BodyName.
                const QString name = code == code::TrueNode ? LangText(lang, QStringLiteral("Tr. Node"))
                                                            : BodyName(lang, f.texts.angles, code);
                const std::vector<const tTextItem*> named = TextsEqual(p.text, name);
                ASSERT_FALSE(named.empty()) << file << " " << name.toStdString();
                const tTextItem& row = *named.front();
                // The first text equal to the name is taken as the row's name, and its right edge
                // is the value checked.
                const double nameRight = row.topLeft.x() + row.size.width();
                const std::string what = std::string(file) + " " + name.toStdString() + (printing ? " print" : "");
                // The name must end at least TextColR short of the position column TextCol2.
                EXPECT_LE(nameRight, l.TextCol2 - l.TextColR) << what;
                for (const tTextItem* t : p.text.Texts()) {
                    // Right-aligned texts on the same top edge, within 1e-9, are the row's marks;
                    // the name must end strictly left of each.
                    if (t->rightAligned && std::abs(t->topLeft.y() - row.topLeft.y()) < 1e-9) {
                        EXPECT_LT(nameRight, t->topLeft.x()) << what << " before " << t->text.toStdString();
                    }
                }
                // Still legible: at least four fifths of the panel's size.
                EXPECT_GE(EffectiveSize(p.text, row.font), 0.8 * EffectiveSize(p.text, tFontChoice{})) << what;
            }
        }
    }
}

TEST(TextPanel, WeightedElementsAndQualities) {
    tChartList chart = ChartWithHouses({{code::Sun, 10}, {code::Moon, 100}, {code::Mars, 130}}, 95);
    // Slots follow body positions, with 19 and 20 for the AC and MC as the comments below show.
    std::array<int, 21> weights{};
    weights[0] = 3;   // Sun in Aries: fire, cardinal
    weights[1] = 2;   // Moon in Cancer: water, cardinal
    weights[4] = 1;   // Mars in Leo: fire, fixed
    weights[19] = 5;  // AC 95 in Cancer
    weights[20] = 7;  // MC 5 (cusp 10) in Aries
    // Each weighted point adds its weight to its sign's element and quality: fire gets Sun 3, Mars
    // 1 and MC 7 = 11, water gets Moon 2 and AC 5 = 7, cardinal gets 3+2+5+7 = 17 and fixed gets
    // Mars's 1.
    const tElementCounts known = CountElements(chart, weights, false);
    EXPECT_EQ(known.elements, (std::array<int, 4>{3 + 1 + 7, 0, 0, 2 + 5}));
    EXPECT_EQ(known.qualities, (std::array<int, 3>{3 + 2 + 5 + 7, 1, 0}));
    // With the third argument true the AC and MC weights drop out: fire keeps Sun 3 plus Mars 1 =
    // 4, water the Moon's 2.
    const tElementCounts unknown = CountElements(chart, weights, true);
    EXPECT_EQ(unknown.elements, (std::array<int, 4>{4, 0, 0, 2}));
}

TEST(TextPanel, ElementAndQualityLinesOnScreenAndInPrint) {
    for (const bool printing : {false, true}) {
        tDrawFixture f(ChartWithHouses({{code::Sun, 10}}, 95));
        const tChartPicture p = f.Draw(printing);
        // The layout comes from a tChartDrawing built with the same inputs and flag, so it matches
        // the one Draw used.
        const tWheelLayout l = tChartDrawing(f.in, f.options, f.texts, printing).Layout();
        const double k = l.TextElQuFactor;
        std::vector<double> rows;
        // Only horizontal lines that start at TextCol1 are collected as row rules.
        for (const auto& item : p.text.items)
            if (const auto* line = std::get_if<tLineItem>(&item))
                if (line->from.y() == line->to.y() && line->from.x() == l.TextCol1)
                    rows.push_back(line->from.y());
        // The expected rows are offsets from TextRow2 scaled by TextElQuFactor, the upper two
        // truncated and the lower one plus a pixel, so the lookup can use exact equality.
        for (const double y : {l.TextRow2 - std::trunc(k * 183), l.TextRow2 - std::trunc(k * 87), l.TextRow2 + k * 8 + 1})
            EXPECT_NE(std::find(rows.begin(), rows.end(), y), rows.end()) << y << (printing ? " print" : " screen");
    }
}

TEST(Weights, SumOrAllZero) {
    // Eighteen edits of 1 sum to 21 once the AC edit is raised to 4.
    QStringList edits(18, QStringLiteral("1"));
    edits[16] = QStringLiteral("4");  // AC
    const tWeights w = ReadWeights(edits);
    EXPECT_EQ(w.sum, 21);
    // Edit 16 lands in weight slot 19, so edit order and slot order differ; slot 12 has no edit
    // and stays 0.
    EXPECT_EQ(w.weights[19], 4);
    EXPECT_EQ(w.weights[12], 0);  // Sedna has no edit
    // A single unreadable edit zeroes the whole result, sum and every weight, instead of skipping
    // that entry.
    edits[1] = QStringLiteral("x");
    const tWeights bad = ReadWeights(edits);
    EXPECT_EQ(bad.sum, 0);
    EXPECT_EQ(bad.weights, (std::array<int, 21>{}));
}

TEST(Sheet, DataBlockTexts) {
    tLangData lang;
    lang.SetLines({"BCStr=BC", "BCLong=before Christ", "Time unknown=time unknown", "DST=DST"});
    tDrawTexts texts;
    texts.lang = &lang;
    // A trailing j adds (J), a BC suffix is replaced by the BCLong text, and gj yields both with
    // (J) first.
    EXPECT_EQ(SheetDateText(texts, "5.4.1550j"), "5.4.1550 (J)");
    EXPECT_EQ(SheetDateText(texts, "5.4.40BC"), "5.4.40 before Christ");
    EXPECT_EQ(SheetDateText(texts, "3.4.2001gj"), "3.4.2001 (J) (G)");
    tSheetChartFields f;
    // A default tSheetChartFields has no time, so the Time unknown text is returned.
    EXPECT_EQ(SheetTimeText(texts, f), "time unknown");
    f.time = "14:30";
    // tz 0 gives UT, L gives LMT, and a signed offset is appended to UT.
    f.tz = "0";
    EXPECT_EQ(SheetTimeText(texts, f), "14:30 UT");
    f.tz = "L";
    EXPECT_EQ(SheetTimeText(texts, f), "14:30 LMT");
    f.tz = "+1";
    EXPECT_EQ(SheetTimeText(texts, f), "14:30 UT+1");
    // A zone name replaces the offset form, and dstState 1 appends the DST text.
    f.tzname = "CEST";
    f.dstState = 1;
    EXPECT_EQ(SheetTimeText(texts, f), "14:30 CEST DST");
}

TEST(Sheet, SettingsLinesUseThePreferenceItems) {
    tLangData lang;
    // The Items lists are comma separated and the system index picks an item; with fellBack set,
    // HousesFellBack receives the HouseSystem0 text as %1 and the Porphyrius item as %2.
    lang.SetLines({"rgZodiacMode.Items=Tropisch,Siderisch", "def_combo_hsys.Items=Placidus,Koch,R,C,Porphyrius,Gleiche Häuser",
                   "HouseSystem0=Häuser nach Placidus", "HousesFellBack=%2 (%1 undefiniert)"});
    tDrawTexts texts;
    texts.lang = &lang;
    const struct {
        bool sidereal;
        int system;
        bool fellBack;
        const char *zodiac, *houses;
    } cases[] = {{false, 5, false, "Tropisch", "Gleiche Häuser"},
                 {true, 1, false, "Siderisch", "Koch"},
                 {false, 0, true, "Tropisch", "Porphyrius (Häuser nach Placidus undefiniert)"}};
    for (const auto& c : cases) {
        tSheetInfo info;
        SetSheetSettings(info, texts, c.sidereal, c.system, c.fellBack);
        // fromUtf8 is needed because some expected strings contain umlauts.
        EXPECT_EQ(info.zodiacText, QString::fromUtf8(c.zodiac));
        EXPECT_EQ(info.houseSystemText, QString::fromUtf8(c.houses));
    }
}

TEST(Sheet, HeaderOfCompositeAndSynastry) {
    tDrawFixture f(ChartWithHouses({{code::Sun, 10}}, 95));
    tLangData lang;
    lang.SetLines({"and=and", "Composite=Composite"});
    f.texts.lang = &lang;
    tSheetInfo info;
    // The slot is set in both the sheet info and the drawing input; the composite header joins
    // both persons with the and text and adds the Composite title.
    info.slot = tOneTwoCo::co;
    info.chart.person = "Ann";
    info.other.person = "Bob";
    f.in.slot = tOneTwoCo::co;
    const tSheetSurfaces composite = DrawSheetSurfaces(f.in, f.options, f.texts, info);
    EXPECT_EQ(TextsEqual(composite.header, "Ann and Bob").size(), 1u);
    EXPECT_EQ(TextsEqual(composite.header, "Composite").size(), 1u);

    tChartList partner = ChartWithHouses({{code::Moon, 200}}, 10);
    // Slot one with a partner chart and synastry set makes the header add the partner's name,
    // drawn in the partner colour.
    f.in.slot = tOneTwoCo::one;
    f.in.partner = &partner;
    info.slot = tOneTwoCo::one;
    info.synastry = true;
    const tSheetSurfaces syn = DrawSheetSurfaces(f.in, f.options, f.texts, info);
    const auto partnerName = TextsEqual(syn.header, " / Bob");
    ASSERT_EQ(partnerName.size(), 1u);
    EXPECT_EQ(partnerName[0]->font.c, colour::Partner);
    EXPECT_EQ(syn.header.Texts().size(), 2u);  // no data block with a partner who is not an event
}

} // namespace
} // namespace ortolan
