#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/Calculate.h"

namespace tarvelo {
namespace {

TEST(CalculateChecks, LengthCountsCharacters) {
    EXPECT_FALSE(locatorLengthOk(""));
    EXPECT_FALSE(locatorLengthOk("JO2"));
    EXPECT_TRUE(locatorLengthOk("JO20"));
    EXPECT_TRUE(locatorLengthOk("JO20A"));
    EXPECT_TRUE(locatorLengthOk("JO20AW"));
    EXPECT_FALSE(locatorLengthOk("JO20AWX"));
    EXPECT_TRUE(locatorLengthOk("   J"));
    EXPECT_TRUE(
        locatorLengthOk("J\xc3\x96"
                        "20AW"));  // 6 characters, 7 bytes
}

TEST(CalculateChecks, LocatorTextAfterLeadingBlanks) {
    EXPECT_FALSE(hasLocatorText("   J"));
    EXPECT_FALSE(hasLocatorText("  JO"));
    EXPECT_TRUE(hasLocatorText("  JO2"));
    EXPECT_TRUE(hasLocatorText("JO2 "));
    EXPECT_FALSE(hasLocatorText("      "));
}

TEST(CalculateChecks, FirstFailingCheckWins) {
    EXPECT_EQ(firstChecks("JO2", "FN20XRX"), CalcCheck::InvalidHomeLength);
    EXPECT_EQ(firstChecks("JO20AW", "FN20XRX"), CalcCheck::InvalidTargetLength);
    EXPECT_EQ(firstChecks("JO20AW", "FN2"), CalcCheck::InvalidTargetLength);
    EXPECT_EQ(firstChecks("   J", "JO20"), CalcCheck::NoHome);
    // The target's own text is looked at only after the home is recorded.
    EXPECT_EQ(firstChecks("JO20", "   J"), CalcCheck::Passed);
    EXPECT_EQ(firstChecks("JO20AW", "FN20XR"), CalcCheck::Passed);
}

std::vector<std::string> entries(int n) {
    std::vector<std::string> list;
    for (int i = 0; i < n; ++i) list.push_back("AA" + std::to_string(10 + i));
    return list;
}

TEST(HistoryStep, NewTextGoesUpperCaseToTheNextSlot) {
    const HistoryStep first = historyStep("jo20aw", {});
    EXPECT_TRUE(first.add);
    EXPECT_EQ(first.text, "JO20AW");
    EXPECT_EQ(first.slot, 1);
    EXPECT_FALSE(first.removeFirst);

    const HistoryStep third = historyStep("FN20", entries(2));
    EXPECT_EQ(third.slot, 3);
    EXPECT_FALSE(third.removeFirst);
}

TEST(HistoryStep, ExactCaseSensitiveMatchAddsNothing) {
    EXPECT_FALSE(historyStep("JO20AW", {"FN20", "JO20AW"}).add);
    const HistoryStep lower = historyStep("jo20aw", {"JO20AW"});
    EXPECT_TRUE(lower.add);
    EXPECT_EQ(lower.text, "JO20AW");  // appended a second time
    EXPECT_EQ(lower.slot, 2);
}

TEST(HistoryStep, TwentiethSlotAndBeyondDropTheFirstEntry) {
    EXPECT_FALSE(historyStep("JO20", entries(18)).removeFirst);
    EXPECT_EQ(historyStep("JO20", entries(18)).slot, 19);
    const HistoryStep nineteen = historyStep("JO20", entries(19));
    EXPECT_EQ(nineteen.slot, 20);
    EXPECT_TRUE(nineteen.removeFirst);
    const HistoryStep twenty = historyStep("JO20", entries(20));
    EXPECT_EQ(twenty.slot, 21);
    EXPECT_TRUE(twenty.removeFirst);
}

TEST(ResultCaptions, WorkedExample) {
    DistAzimuth r;
    CalcDistAzimuth("JO20AW", "FN20XR", r);
    const ResultCaptions c = resultCaptions(r, false);
    EXPECT_EQ(c.kilometres, " 5861 km");
    EXPECT_EQ(c.miles, " 3642 Miles");
    EXPECT_EQ(c.azimuth, " 291 degrees");
    EXPECT_EQ(c.longitude, " 74.04166° W");
    EXPECT_EQ(c.latitude, " 40.72917° N");
    const GeoPoint target = targetPosition(r);
    EXPECT_FLOAT_EQ(target.longitude, 74.04166f);
    EXPECT_FLOAT_EQ(target.latitude, 40.72917f);
}

TEST(ResultCaptions, SignsLettersAndMiles) {
    const ResultCaptions south = resultCaptions({" 16747", "-151.2083", "-33.85417", " 67"}, false);
    EXPECT_EQ(south.longitude, "-151.2083° E");
    EXPECT_EQ(south.latitude, "-33.85417° S");
    EXPECT_EQ(south.miles, " 10408 Miles");  // Int(16747 / 1.609)
    const ResultCaptions zero = resultCaptions({" 0", " 0", " 0", " 0"}, false);
    EXPECT_EQ(zero.longitude, " 0° W");
    EXPECT_EQ(zero.latitude, " 0° N");
    EXPECT_EQ(zero.miles, " 0 Miles");
    EXPECT_EQ(zero.azimuth, " 0 degrees");
    // One km short of a whole mile count: the fraction is dropped.
    EXPECT_EQ(resultCaptions({" 1", " 0", " 0", " 0"}, false).miles, " 0 Miles");
    EXPECT_EQ(resultCaptions({" 2", " 0", " 0", " 0"}, false).miles, " 1 Miles");
}

TEST(ResultCaptions, IdenticalBoxTextsHaveNoAzimuth) {
    DistAzimuth same;
    CalcDistAzimuth("JO20AW", "JO20AW", same);
    EXPECT_EQ(resultCaptions(same, true).azimuth, " no degrees");
    EXPECT_EQ(resultCaptions(same, true).kilometres, " 0 km");
    // Same point, different texts: the computed azimuth stays.
    DistAzimuth alike;
    CalcDistAzimuth("JO20", "JO20LL", alike);
    EXPECT_EQ(resultCaptions(alike, false).azimuth, " 0 degrees");
}

TEST(LongPathCaption, HeadingAndDistanceTheOtherWayRound) {
    EXPECT_EQ(longPathCaption(PathBetween("JO20AW", "FN20XR")->shortPath, false), " 111° 34138 km");
    EXPECT_EQ(longPathCaption(PathBetween("JO20AW", "QF56OD")->shortPath, false), " 247° 23252 km");
    EXPECT_EQ(longPathCaption(PathBetween("JO20AW", "JO20AW")->shortPath, true), " 40000 km");
}

TEST(HomePosition, DecodesTheHomeBox) {
    DistAzimuth r;
    const auto home = homePosition("jo20aw", r);
    ASSERT_TRUE(home.has_value());
    EXPECT_FLOAT_EQ(home->longitude, -4.041667f);
    EXPECT_FLOAT_EQ(home->latitude, 50.9375f);
}

TEST(HomePosition, NothingForShortOrInvalidHome) {
    DistAzimuth r{" 9", " 1", " 2", " 3"};
    EXPECT_FALSE(homePosition("JO2", r).has_value());
    EXPECT_EQ(r.DistText, " 9");  // not even computed
    EXPECT_FALSE(homePosition("ZZ00", r).has_value());
    EXPECT_EQ(r.DistText, "-1");
}

}  // namespace
}  // namespace tarvelo
