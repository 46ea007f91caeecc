// Call areas, time zones, local times with summer time, sunrise and sunset,
// over the shipped tables.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "callsign/CallLookup.h"
#include "common/Text.h"
#include "locator/Solar.h"

namespace tarvelo {
namespace {

std::string shippedFile(const std::string& name) {
    std::ifstream in(std::string(TARVELO_SHIPPED_DATA) + "/" + name, std::ios::binary);
    return decodeToUtf8(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

std::shared_ptr<const PlaceTables> shippedPlaces() {
    static const auto tables = std::make_shared<const PlaceTables>(
        readPlaceTables(shippedFile("cty-zones.csv"), shippedFile("call-areas.csv")));
    return tables;
}

const CallIndex& index() {
    static const CallIndex resolver(shippedFile("cty.dat"), "", shippedFile("cty.csv"), shippedPlaces());
    return resolver;
}

std::time_t utc(int y, unsigned m, unsigned d, int h, int min) {
    using namespace std::chrono;
    return system_clock::to_time_t(sys_days(year(y) / month(m) / day(d)) + hours(h) + minutes(min));
}

TEST(PlaceTables, ShippedTablesReadWhole) {
    const PlaceTables& tables = *shippedPlaces();
    EXPECT_EQ(tables.failure.reason, "");
    EXPECT_EQ(tables.zones.size(), 346u);  // one zone for every entity of cty.dat
    EXPECT_EQ(tables.areas.size(), 32u);
    // Every zone is one the system knows.
    for (const auto& [prefix, zone] : tables.zones)
        EXPECT_TRUE(zoneTimeAt(zone, std::chrono::sys_seconds{}).has_value()) << prefix << " " << zone;
    for (const CallArea& area : tables.areas) EXPECT_TRUE(zoneTimeAt(area.zone, std::chrono::sys_seconds{}));
}

TEST(PlaceTables, DamagedLinesAreNamed) {
    EXPECT_EQ(readPlaceTables("# c\r\nDL,Europe/Berlin\r\nG\r\n", "").failure.reason,
              "cty-zones.csv line 3: not a prefix and a zone");
    EXPECT_EQ(readPlaceTables("", "K,,6,37.2,-119.6\n").failure.reason,
              "call-areas.csv line 1: not a call area");
    EXPECT_EQ(readPlaceTables("", "K,,6,37.2,-119.6\n").failure.code, kTypeMismatch);
    EXPECT_EQ(readPlaceTables("", "K,,6,97.2,-119.6,America/Los_Angeles\n").failure.reason,
              "call-areas.csv line 1: the position is not valid");
    EXPECT_EQ(zoneTimeAt("Nowhere/Atlantis", std::chrono::sys_seconds{}), std::nullopt);
}

// Local time at fixed instants in northern winter and summer, with and
// without summer time, north and south, by call area and by entity.
TEST(CallPlace, LocalTimeWithSummerTimeByCallArea) {
    const std::time_t december = utc(2026, 12, 13, 7, 49);
    const std::time_t july = utc(2026, 7, 1, 12, 0);
    struct Case {
        const char* call;
        const char* zone;
        bool callArea;
        const char* decemberTime;  // "local time HH:MM ABBR"
        const char* julyTime;
    };
    const Case cases[] = {
        {"W1AW/6", "America/Los_Angeles", true, "23:49 PST", "05:00 PDT"},
        {"W6ABC", "America/Los_Angeles", true, "23:49 PST", "05:00 PDT"},
        {"W1AW", "America/New_York", true, "02:49 EST", "08:00 EDT"},
        {"KM4NHN/E", "America/New_York", true, "02:49 EST", "08:00 EDT"},
        {"AA7V", "America/Boise", true, "00:49 MST", "06:00 MDT"},
        {"VK2ABC", "Australia/Sydney", true, "18:49 AEDT", "22:00 AEST"},
        {"VK6ABC", "Australia/Perth", true, "15:49 AWST", "20:00 AWST"},
        {"VK4ABC", "Australia/Brisbane", true, "17:49 AEST", "22:00 AEST"},
        {"VE3ABC", "America/Toronto", true, "02:49 EST", "08:00 EDT"},
        {"VO1ABC", "America/St_Johns", true, "04:19 NST", "09:30 NDT"},
        {"VA3ABC", "America/Toronto", true, "02:49 EST", "08:00 EDT"},
        {"ZL1ABC", "Pacific/Auckland", false, "20:49 NZDT", "00:00 NZST"},
        {"VP8LP", "Atlantic/Stanley", false, "04:49 -03", "09:00 -03"},
        {"DL1ABC", "Europe/Berlin", false, "08:49 CET", "14:00 CEST"},
        {"IT9ABC", "Europe/Rome", false, "08:49 CET", "14:00 CEST"},
    };
    for (const Case& c : cases) {
        const std::optional<CallMatch> match = index().resolve(c.call);
        ASSERT_TRUE(match) << c.call;
        EXPECT_EQ(match->timeZone, c.zone) << c.call;
        EXPECT_EQ(match->callArea, c.callArea) << c.call;
        EXPECT_NE(callInformationLine(*match, "", december).find(std::string("local time ") + c.decemberTime),
                  std::string::npos)
            << callInformationLine(*match, "", december);
        EXPECT_NE(callInformationLine(*match, "", july).find(std::string("local time ") + c.julyTime),
                  std::string::npos)
            << callInformationLine(*match, "", july);
    }
}

// Headings and distances go to the call area's position: from Europe, the
// beam to the west coast points tens of degrees further north than to the east coast.
TEST(CallPlace, HeadingsGoToTheCallArea) {
    const CallFacts w6 = callFacts(*index().resolve("W1AW/6"), "JO31", 0);
    const CallFacts w1 = callFacts(*index().resolve("W1AW"), "JO31", 0);
    ASSERT_TRUE(w6.hasHome && w1.hasHome);
    EXPECT_GT(w6.shortPath.azimuth, w1.shortPath.azimuth + 15);
    EXPECT_GT(w6.shortPath.distanceKm, w1.shortPath.distanceKm + 3000);
    const CallMatch vk6 = *index().resolve("VK6ABC");
    const CallMatch vk2 = *index().resolve("VK2ABC");
    EXPECT_NEAR(vk6.place.longitude, -122.18, 0.01);  // west positive, as cty.dat counts
    EXPECT_GT(callFacts(vk2, "JO31", 0).shortPath.distanceKm - callFacts(vk6, "JO31", 0).shortPath.distanceKm, 2000);
    // An exact call with a position of its own keeps it; an entity without areas keeps cty.dat's.
    EXPECT_FALSE(index().resolve("KH6ABC")->callArea);
    EXPECT_DOUBLE_EQ(index().resolve("KH6ABC")->place.latitude, 21.12);
}

// Sunrise and sunset against published almanac times (to a few minutes), and
// the sun that neither rises nor sets near the poles.
TEST(Solar, SunriseSunsetAndPolarDayAndNight) {
    using namespace std::chrono;
    const auto at = [](std::time_t t) { return sys_seconds(seconds(t)); };
    const auto minutesOf = [](sys_seconds t) { return (t.time_since_epoch().count() / 60) % 1440; };
    struct Case {
        double latitude, longitudeWest;
        std::time_t day;
        int riseMinute, setMinute;  // UTC
    };
    const Case cases[] = {
        {51.48, 0.0, utc(2026, 6, 21, 12, 0), 3 * 60 + 43, 20 * 60 + 21},     // Greenwich, June
        {51.48, 0.0, utc(2026, 12, 21, 12, 0), 8 * 60 + 4, 15 * 60 + 53},     // Greenwich, December
        {-33.87, -151.21, utc(2026, 12, 21, 2, 0), 18 * 60 + 41, 9 * 60 + 5},  // Sydney, its summer
        {0.0, 0.0, utc(2026, 3, 20, 12, 0), 6 * 60 + 4, 18 * 60 + 11},        // equator, equinox
    };
    for (const Case& c : cases) {
        const SunTimes sun = sunTimes(c.latitude, c.longitudeWest, at(c.day));
        ASSERT_TRUE(sun.rise && sun.set) << c.latitude;
        EXPECT_NEAR(minutesOf(*sun.rise), c.riseMinute, 4) << c.latitude;
        EXPECT_NEAR(minutesOf(*sun.set), c.setMinute, 4) << c.latitude;
        EXPECT_LT(*sun.rise, *sun.set);
    }
    const SunTimes summer = sunTimes(78.22, -15.65, at(utc(2026, 6, 21, 12, 0)));  // Longyearbyen
    EXPECT_TRUE(summer.polarDay && !summer.polarNight && !summer.rise && !summer.set);
    const SunTimes winter = sunTimes(78.22, -15.65, at(utc(2026, 12, 21, 12, 0)));
    EXPECT_TRUE(winter.polarNight && !winter.polarDay && !winter.rise && !winter.set);
    const SunTimes southPole = sunTimes(-90, 0, at(utc(2026, 12, 21, 12, 0)));
    EXPECT_TRUE(southPole.polarDay);

    const std::optional<CallMatch> svalbard = index().resolve("JW5RIA");
    ASSERT_TRUE(svalbard);
    EXPECT_NE(callInformationLine(*svalbard, "JO31", utc(2026, 12, 21, 12, 0)).find("polar night"),
              std::string::npos);
}

}  // namespace
}  // namespace tarvelo
