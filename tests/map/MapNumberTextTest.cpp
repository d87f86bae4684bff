/*
 * Tests the text form of map coordinates: each number is rounded to five significant digits,
 * written with three decimals and a point whatever the default locale, and point lists become
 * OpenLayers transform calls.
 */
#include "map/MapNumberText.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

TEST(MapNumberText, FiveSignificantDigitsThenThreeDecimals) {
    // A German default would write a decimal comma. 123.456 gives 123.460 because the five
    // significant digits are taken before the padding to three decimals.
    QLocale::setDefault(QLocale(QLocale::German));
    const struct {
        double value;
        const char* text;
    } kCases[] = {
        {13.40512, "13.405"}, {-74.37, "-74.370"}, {123.456, "123.460"}, {179.996, "180.000"},
        {0.00012, "0.000"},   {-0.0004, "0.000"},  {52.52, "52.520"},    {-180.0, "-180.000"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(MapNumberText(c.value), QString::fromLatin1(c.text)) << c.value;
    QLocale::setDefault(QLocale::c());
}

TEST(MapNumberText, PolyLinesEndInACommaExceptTheLast) {
    EXPECT_EQ(MapPolyText({{13.405, 66}, {-2.5, -66}}),
              "new ol.proj.transform([13.405, 66.000], 'EPSG:4326', 'EPSG:3857'),\n"
              "new ol.proj.transform([-2.500, -66.000], 'EPSG:4326', 'EPSG:3857')");
    EXPECT_EQ(MapPolyText({}), "");
}

} // namespace
} // namespace ortolan
