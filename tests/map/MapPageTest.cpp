/*
 * Tests the map page's text layer and its model. FillMapTemplate replaces the %lon, %lat, %zoom,
 * %poly and %bridgejs placeholders in any case. ParseMapMessage reads a click as longitude and
 * latitude with a point. tMapModel turns clicks into degree-minute-second fields and builds the
 * page from a geo template kept in the program directory.
 */
#include "map/MapModel.h"
#include "map/MapPage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

TEST(MapPage, PlaceholdersAreFilledInAnyCaseEveryTime) {
    const QString poly = QStringLiteral("P1,\nP2");
    // Every placeholder appears in a different case, and %lon appears twice, so each match must be
    // replaced and not only the first.
    const QString text = QStringLiteral("a=%LON b=%lat c=%Zoom d=%lon e=%POLY f=%bridgeJS");
    EXPECT_EQ(FillMapTemplate(text, 13.40512, -33.9, 12, &poly, QStringLiteral("<js>")),
              QStringLiteral("a=13.405 b=-33.900 c=12 d=13.405 e=P1,\nP2 f=<js>"));
    // Without points "%poly" stays for the plain map, which has none.
    EXPECT_EQ(FillMapTemplate(QStringLiteral("%poly %zoom"), 0, 0, 2, nullptr, QString()), QStringLiteral("%poly 2"));
    // The bridge script is put in last: its own text is not filled.
    EXPECT_EQ(FillMapTemplate(QStringLiteral("%bridgejs"), 1, 2, 3, nullptr, QStringLiteral("%lon")),
              QStringLiteral("%lon"));
}

TEST(MapPage, ClickMessagesAreReadWithAPointWhateverTheLocale) {
    // Rejected messages include a decimal comma, a single number, text, a longitude past 180 and a
    // latitude past 90.
    const struct {
        const char* message;
        bool ok;
        double lon, lat;
    } kCases[] = {
        {"13.405,52.52", true, 13.405, 52.52}, {"-74.00597, 40.71427", true, -74.00597, 40.71427},
        {"13,405,52,52", false, 0, 0},         {"13.4", false, 0, 0},
        {"abc,1", false, 0, 0},                {"200,10", false, 0, 0},
        {"10,-91", false, 0, 0},               {"", false, 0, 0},
    };
    for (const auto& c : kCases) {
        // Both start at 99 so that a success leaving them untouched would show. On failure their
        // values are not checked.
        double lon = 99, lat = 99;
        EXPECT_EQ(ParseMapMessage(QString::fromLatin1(c.message), lon, lat), c.ok) << c.message;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(lon, c.lon);
            EXPECT_DOUBLE_EQ(lat, c.lat);
        }
    }
}

TEST(MapModel, AClickPutsWholeSecondsIntoTheFields) {
    tTextContext ctx;
    tMapModel map;
    ASSERT_TRUE(map.MapClick(ctx, QStringLiteral("13.405,52.52")));
    // 13.405° splits into 13°24'18 and 52.52° into 52°31'12: whole minutes and seconds, with the
    // hemisphere letter after.
    EXPECT_EQ(map.geoLon, QStringLiteral("13\u00B024'18 E"));
    EXPECT_EQ(map.geoLat, QStringLiteral("52\u00B031'12 N"));
    ASSERT_TRUE(map.MapClick(ctx, QStringLiteral("-0.5,-33.99999")));
    // -0.5 gives 0°30 W, with the seconds part left out when it is zero. -33.99999 truncates to
    // 59'59 S and is not rounded up to 34°.
    EXPECT_EQ(map.ClickLonText(), QStringLiteral("0\u00B030 W"));
    EXPECT_EQ(map.ClickLatText(), QStringLiteral("33\u00B059'59 S"));
    // A message that is not a place leaves the fields alone.
    EXPECT_FALSE(map.MapClick(ctx, QStringLiteral("x")));
    EXPECT_EQ(map.geoLat, QStringLiteral("33\u00B059'59 S"));
}

TEST(MapModel, OpeningUsesTheFieldsAtWorldZoomOnceElseTheChartPlaceClose) {
    QTemporaryDir dir;
    QFile geo(QDir(dir.path()).filePath(kGeoTemplateName));
    ASSERT_TRUE(geo.open(QIODevice::WriteOnly));
    geo.write("%lon|%lat|%zoom|%bridgejs");
    geo.close();
    tTextContext ctx;
    tMapModel map;
    map.SetProgramDir(dir.path());
    map.SetBridgeJs(QStringLiteral("js"));

    map.StartAt(QStringLiteral("13\u00B024 E"), QStringLiteral("52\u00B031 N"));
    // With the fields empty, the StartAt place is used close in, at zoom 12. For example, 52°31
    // becomes 52.517.
    EXPECT_EQ(map.GoTo(ctx), QStringLiteral("13.400|52.517|12|js"));

    // The atlas filled the fields before the window opened.
    map.Hide();
    map.geoLon = QStringLiteral("74\u00B000 W");
    map.geoLat = QStringLiteral("40\u00B042 N");
    map.StartAt(QStringLiteral("13\u00B024 E"), QStringLiteral("52\u00B031 N"));
    // Fields filled while the window was hidden win over the StartAt place. The first GoTo shows
    // them at world zoom 2, and the next GoTo is close again at 12.
    EXPECT_EQ(map.GoTo(ctx), QStringLiteral("-74.000|40.700|2|js"));
    EXPECT_EQ(map.GoTo(ctx), QStringLiteral("-74.000|40.700|12|js"));

    // No line template beside the program: no page.
    const std::vector<tGeoPoint> points{{1, 2}};
    // Only the geo template was written, so PanTo finds no line template and returns an empty
    // page.
    EXPECT_TRUE(map.PanTo(&points, 0, 0, 2).isEmpty());
}

} // namespace
} // namespace ortolan
