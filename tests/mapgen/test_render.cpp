#include <gtest/gtest.h>

#include <cstdlib>

#include "tools/mapgen/MapRenderer.h"

using namespace tarvelo::mapgen;

namespace {

const GeoWindow kWorld{-180, 180, 90, -90};

// Three made-up countries: a square with a square hole, one in the north-west
// corner of the world and one on its east edge without a colour index.
const char kCountries[] = R"({"type":"FeatureCollection","features":[
{"properties":{"name":"Squareland","mapcolor7":2},"rings":[
  {"hole":false,"ring":[[0,0],[40,0],[40,40],[0,40],[0,0]]},
  {"hole":true,"ring":[[10,10],[30,10],[30,30],[10,30],[10,10]]}]},
{"properties":{"name":"Cornerland","mapcolor7":1},"rings":[
  {"hole":false,"ring":[[-180,90],[-170,90],[-170,80],[-180,80]]}]},
{"properties":{"name":"Edgeland","mapcolor7":null},"rings":[
  {"hole":false,"ring":[[170,-20],[180,-20],[180,-40],[170,-40]]}]}]})";

int distance(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Colour of the pixel that holds the given longitude and latitude.
QColor at(const QImage& image, double lon, double lat) {
    const auto p = toPixel(kWorld, image.width(), image.height(), lon, lat);
    return image.pixelColor(static_cast<int>(p.x), static_cast<int>(p.y));
}

class Render : public testing::Test {
protected:
    void SetUp() override {
        file = readCountries(kCountries);
        ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    }
    QImage draw(MapStyle style = {}) { return renderMap(file.countries, kWorld, {360, 180}, style); }
    CountryFile file;
};

TEST_F(Render, ReadsNamesColourIndexesAndRings) {
    ASSERT_EQ(file.countries.size(), 3);
    EXPECT_EQ(file.countries[0].name, "Squareland");
    EXPECT_EQ(file.countries[0].colourIndex, 2);
    ASSERT_EQ(file.countries[0].rings.size(), 2);
    EXPECT_EQ(file.countries[0].rings[1][1], QPointF(30, 10));
    EXPECT_EQ(file.countries[1].colourIndex, 1);
    EXPECT_EQ(file.countries[1].rings[0].size(), 4);
    EXPECT_EQ(file.countries[2].colourIndex, 0);  // null index
}

TEST_F(Render, FillsCountriesByIndexAndLeavesHolesAndSeaBlue) {
    const QImage map = draw();
    ASSERT_EQ(map.size(), QSize(360, 180));
    EXPECT_EQ(at(map, 5, 5), landColour(2));
    EXPECT_EQ(at(map, 35, 35), landColour(2));
    EXPECT_EQ(at(map, 20, 20), seaColour()) << "the inner ring is a hole";
    EXPECT_EQ(at(map, 60, 20), seaColour());
    EXPECT_EQ(at(map, 20, -20), seaColour()) << "north is up";
    EXPECT_EQ(at(map, -20, 20), seaColour()) << "east is right";
    EXPECT_EQ(at(map, -175, 85), landColour(1));
    EXPECT_EQ(at(map, 175, -30), landColour(0));
}

// Four countries of the same colour, each touching one edge of the world.
const char kEdgeCountries[] = R"({"features":[
{"properties":{"mapcolor7":1},"rings":[{"ring":[[-180,-20],[-170,-20],[-170,-40],[-180,-40]]}]},
{"properties":{"mapcolor7":1},"rings":[{"ring":[[170,-20],[180,-20],[180,-40],[170,-40]]}]},
{"properties":{"mapcolor7":1},"rings":[{"ring":[[-100,90],[-80,90],[-80,80],[-100,80]]}]},
{"properties":{"mapcolor7":1},"rings":[{"ring":[[-100,-90],[-80,-90],[-80,-80],[-100,-80]]}]}]})";

TEST(RenderEdges, PictureEdgesAreTheWindowEdges) {
    const CountryFile file = readCountries(kEdgeCountries);
    ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    const QImage map = renderMap(file.countries, kWorld, {360, 180}, {});
    // The outermost pixels are land up to the picture border (the border line
    // there tints them a little), alike on opposite edges; a map one pixel too
    // small or shifted leaves sea in one of them.
    const QColor west = map.pixelColor(0, 120);
    const QColor east = map.pixelColor(359, 120);
    EXPECT_EQ(west, east);
    EXPECT_LT(distance(west, landColour(1)), distance(west, seaColour()));
    const QColor north = map.pixelColor(90, 0);
    const QColor south = map.pixelColor(90, 179);
    EXPECT_EQ(north, south);
    EXPECT_LT(distance(north, landColour(1)), distance(north, seaColour()));
    // Just beyond each country's inner edge lies sea.
    EXPECT_EQ(at(map, -168.5, -30), seaColour());
    EXPECT_EQ(at(map, 168.5, -30), seaColour());
    EXPECT_EQ(at(map, -90, 78.5), seaColour());
    EXPECT_EQ(at(map, -90, -78.5), seaColour());
}

TEST_F(Render, DrawsBordersDarkerThanLand) {
    const QImage map = draw();
    // The west side of the hole, lon 10, falls on the pixel border 190|191.
    const QColor border = map.pixelColor(190, 70);
    EXPECT_LT(border.lightness(), landColour(2).lightness());
    EXPECT_LT(border.lightness(), seaColour().lightness());
}

TEST_F(Render, GraticuleOnlyWhenAskedFor) {
    const QImage plain = draw();
    const QImage lined = draw({.graticuleStep = 30});
    // The meridian 150 W lies on the pixel border 29|30, in open sea at 10 S.
    EXPECT_EQ(plain.pixelColor(30, 100), seaColour());
    EXPECT_NE(lined.pixelColor(30, 100), seaColour());
    // The parallel 30 N lies on the pixel border 59|60.
    EXPECT_NE(lined.pixelColor(100, 60), seaColour());
    // Between the lines the sea stays as it was.
    EXPECT_EQ(lined.pixelColor(45, 100), seaColour());
    // No half line on the picture's edges (180 W and 180 E are multiples of 30).
    EXPECT_EQ(lined.pixelColor(0, 100), seaColour());
    EXPECT_EQ(lined.pixelColor(359, 100), seaColour());
}

TEST(Colours, DifferByIndexAndFromTheSea) {
    for (int i = 0; i <= 7; ++i) {
        EXPECT_GT(distance(landColour(i), seaColour()), 40) << "index " << i;
        for (int j = i + 1; j <= 7; ++j)
            EXPECT_GT(distance(landColour(i), landColour(j)), 20) << i << " and " << j;
    }
    EXPECT_EQ(landColour(8), landColour(0));
    EXPECT_EQ(landColour(-1), landColour(0));
}

struct BadFile {
    const char* json;
    const char* place;  // what the message must name
};

class BadCountries : public testing::TestWithParam<BadFile> {};

TEST_P(BadCountries, AreRefusedWithTheirPlace) {
    const CountryFile file = readCountries(GetParam().json);
    EXPECT_TRUE(file.countries.isEmpty());
    EXPECT_TRUE(file.error.contains(QString::fromUtf8(GetParam().place))) << file.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCountries,
    testing::Values(
        BadFile{"", "not JSON"}, BadFile{"{\"features\":[", "not JSON"},
        BadFile{"{}", "no \"features\""}, BadFile{"[1,2]", "no \"features\""},
        BadFile{R"({"features":{"rings":[]}})", "no \"features\""},
        BadFile{R"({"features":[{"rings":[]},{"properties":{}}]})", "feature 2 has no \"rings\""},
        BadFile{R"({"features":[{"rings":[{"ring":[[0,0],[1,0],[1,1]]},{"hole":true}]}]})",
                "feature 1 ring 2 has no \"ring\""},
        BadFile{R"({"features":[{"rings":[{"ring":[[0,0],[1,1]]}]}]})", "fewer than 3 points"},
        BadFile{R"({"features":[{"rings":[{"ring":[[0,0],[1],[1,1]]}]}]})", "point 2 is not"},
        BadFile{R"({"features":[{"rings":[{"ring":[[0,0],[1,1],["2",1]]}]}]})", "point 3 is not"},
        BadFile{R"({"features":[{"rings":[{"ring":[[0,0],[1,1],[2,1,0]]}]}]})", "point 3 is not"},
        BadFile{R"({"features":[{"rings":[{"ring":[[0,0],[1,1],7]}]}]})", "point 3 is not"}));

TEST(RenderSize, UnusableSizesGiveANullPicture) {
    EXPECT_TRUE(renderMap({}, kWorld, {0, 10}, {}).isNull());
    EXPECT_TRUE(renderMap({}, kWorld, {100000, 100000}, {}).isNull());
    const QImage tiny = renderMap({}, kWorld, {1, 1}, {});
    ASSERT_FALSE(tiny.isNull());
    EXPECT_EQ(tiny.pixelColor(0, 0), seaColour());
}

}  // namespace
