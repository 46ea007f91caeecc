/*
 * These tests cover the map window's calculation rules without opening a window. They check the
 * locator boxes' length and text, the order those checks report in, how an entry joins the
 * history, and how saved history is restored at opening. They also pin the exact caption strings
 * built from a computed path, decoding of the home box, and the choice between a locator and a
 * call-sign target. decideCalculation gets a counting lambda in place of the file-reading call
 * lookup, so the tests also show when the lookup runs and how often.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "map/Calculate.h"

namespace tarvelo {
namespace {

// Length is counted in UTF-8 characters and must be 4 to 6. Leading blanks count, so "   J"
// passes. "JÖ20AW" is 7 bytes but 6 characters, so it passes too.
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

// Needs at least three characters once leading blanks are skipped. "  JO2" passes, "  JO" does
// not, and all-blank text fails.
TEST(CalculateChecks, LocatorTextAfterLeadingBlanks) {
    EXPECT_FALSE(hasLocatorText("   J"));
    EXPECT_FALSE(hasLocatorText("  JO"));
    EXPECT_TRUE(hasLocatorText("  JO2"));
    EXPECT_TRUE(hasLocatorText("JO2 "));
    EXPECT_FALSE(hasLocatorText("      "));
}

// The order is home length, target length, then home text. The target's text is not judged here,
// so "   J" as a target passes and only shows up later as noTarget in the decision cases.
TEST(CalculateChecks, FirstFailingCheckWins) {
    EXPECT_EQ(firstChecks("JO2", "FN20XRX"), CalcCheck::InvalidHomeLength);
    EXPECT_EQ(firstChecks("JO20AW", "FN20XRX"), CalcCheck::InvalidTargetLength);
    EXPECT_EQ(firstChecks("JO20AW", "FN2"), CalcCheck::InvalidTargetLength);
    EXPECT_EQ(firstChecks("   J", "JO20"), CalcCheck::NoHome);
    // The target's own text is looked at only after the home is recorded.
    EXPECT_EQ(firstChecks("JO20", "   J"), CalcCheck::Passed);
    EXPECT_EQ(firstChecks("JO20AW", "FN20XR"), CalcCheck::Passed);
}

// Gives n distinct texts, "AA10", "AA11" and so on, so none of them ever matches the "JO20" being
// added.
std::vector<std::string> entries(int n) {
    std::vector<std::string> list;
    for (int i = 0; i < n; ++i) list.push_back("AA" + std::to_string(10 + i));
    return list;
}

// The typed text is upper-cased, and the slot is the list size plus one, counted from 1: an empty
// list gives slot 1, two entries give slot 3.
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

// The duplicate check uses the text as typed, case included. "jo20aw" does not match "JO20AW", so
// the upper-cased copy goes into slot 2 as a second entry.
TEST(HistoryStep, ExactCaseSensitiveMatchAddsNothing) {
    EXPECT_FALSE(historyStep("JO20AW", {"FN20", "JO20AW"}).add);
    const HistoryStep lower = historyStep("jo20aw", {"JO20AW"});
    EXPECT_TRUE(lower.add);
    EXPECT_EQ(lower.text, "JO20AW");  // appended a second time
    EXPECT_EQ(lower.slot, 2);
}

// removeFirst starts when the new slot is 20 or more. 18 entries give slot 19 and keep the first
// entry; 19 entries give slot 20 and drop it.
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

// The shown texts of many pairs, as the map window gave them when the locator
// library still wrote them itself: made from the numbers, they must not change
// by one character. Home, target, then kilometres, miles, azimuth, longitude,
// latitude and the long-path caption.
struct ShownCase {
    const char* home;
    const char* target;
    const char* kilometres;
    const char* miles;
    // Reads " no degrees" when the two box texts are identical.
    const char* azimuth;
    const char* longitude;
    const char* latitude;
    // For identical texts the heading is left out and only " 40000 km" remains.
    const char* longPath;
};
// Mileage is the whole kilometres shown divided by 1.609, fraction dropped: 5861 / 1.609 = 3642.6,
// shown as 3642. The long-path heading is the short heading plus 180, so 291 becomes 111.
// Non-negative numbers get a leading blank. Negative longitudes read E and positive ones W. Up to
// seven significant digits are shown, without a zero before the point, as in ".04166667".
// Lower-case boxes give the same texts as upper-case ones.
const ShownCase kShownCases[] = {
    {"JO20AW", "FN20XR", " 5861 km", " 3642 Miles", " 291 degrees", " 74.04166° W", " 40.72917° N",
     " 111° 34138 km"},
    {"FN10", "JO20", " 6153 km", " 3824 Miles", " 49 degrees", "-4.958333° E", " 50.47917° N",
     " 229° 33846 km"},
    {"JO20AW", "QF56OD", " 16747 km", " 10408 Miles", " 67 degrees", "-151.2083° E", "-33.85417° S",
     " 247° 23252 km"},
    {"JO20AW", "JO20AW", " 0 km", " 0 Miles", " no degrees", "-4.041667° E", " 50.9375° N", " 40000 km"},
    {"JO20AW", "AD29AB", " 20000 km", " 12430 Miles", " 0 degrees", " 175.9583° W", "-50.9375° S",
     " 180° 20000 km"},
    {"JO20", "JO20LL", " 0 km", " 0 Miles", " 0 degrees", "-4.958333° E", " 50.47917° N",
     " 180° 40000 km"},
    {"jo20aw", "fn20XR", " 5861 km", " 3642 Miles", " 291 degrees", " 74.04166° W", " 40.72917° N",
     " 111° 34138 km"},
    {"JO20AW", "JO29AW", " 1000 km", " 621 Miles", " 0 degrees", "-4.041667° E", " 59.9375° N",
     " 180° 39000 km"},
    {"JO20AW", "JO19XX", " 1004 km", " 623 Miles", " 359 degrees", "-3.958333° E", " 59.97917° N",
     " 179° 38995 km"},
    {"JO20AW", "JJ00AA", " 5670 km", " 3523 Miles", " 185 degrees", "-.04166667° E", " .02083333° N",
     " 5° 34330 km"},
    {"AA00AA", "RR99XX", " 19995 km", " 12426 Miles", " 341 degrees", "-179.9583° E", " 89.97916° N",
     " 161° 20004 km"},
    {"RR99XX", "AA00AA", " 19995 km", " 12426 Miles", " 161 degrees", " 179.9583° W", "-89.97916° S",
     " 341° 20004 km"},
    {"AA00AA", "AA00AA", " 0 km", " 0 Miles", " no degrees", " 179.9583° W", "-89.97916° S",
     " 40000 km"},
    {"JJ00AA", "II99XX", " 10 km", " 6 Miles", " 243 degrees", " .04166667° W", "-.02083333° S",
     " 63° 39989 km"},
    {"JJ00aa", "JJ00AB", " 4 km", " 2 Miles", " 0 degrees", "-.04166667° E", " .0625° N",
     " 180° 39995 km"},
    {"AR09AX", "RA90XA", " 19995 km", " 12426 Miles", " 198 degrees", "-179.9583° E", "-89.97916° S",
     " 18° 20004 km"},
    {"IO91WM", "JO20AW", " 297 km", " 184 Miles", " 100 degrees", "-4.041667° E", " 50.9375° N",
     " 280° 39703 km"},
    {"JO20AW", "JN11", " 1054 km", " 655 Miles", " 184 degrees", "-2.958333° E", " 41.47917° N",
     " 4° 38945 km"},
    {"JO20A", "JO20B", " 5 km", " 3 Miles", " 89 degrees", "-4.125° E", " 50.47917° N",
     " 269° 39994 km"},
    {"KP20", "KP20LL", " 0 km", " 0 Miles", " 0 degrees", "-24.95833° E", " 60.47917° N",
     " 180° 40000 km"},
    {"JO20AW", "RR99XX", " 4342 km", " 2698 Miles", " 0 degrees", "-179.9583° E", " 89.97916° N",
     " 180° 35657 km"},
    {"JO20AW", "AA00AA", " 15662 km", " 9733 Miles", " 180 degrees", " 179.9583° W", "-89.97916° S",
     " 0° 24338 km"},
    {"JJ00", "JJ00", " 0 km", " 0 Miles", " no degrees", "-.9583333° E", " .4791667° N", " 40000 km"},
    {"RR00XA", "AA99AX", " 17892 km", " 11119 Miles", " 161 degrees", " 161.9583° W", "-80.02084° S",
     " 341° 22107 km"},
    {"KJ48", "HQ72", " 7955 km", " 4944 Miles", " 345 degrees", " 25.04167° W", " 72.47916° N",
     " 165° 32044 km"},
    {"GK44rL", "AQ15BA", " 9427 km", " 5858 Miles", " 348 degrees", " 177.875° W", " 75.02084° N",
     " 168° 30572 km"},
    {"LB17mI", "JJ65QA", " 8882 km", " 5520 Miles", " 329 degrees", "-13.375° E", " 5.020833° N",
     " 149° 31117 km"},
    {"PI67X", "LR82D", " 10099 km", " 6276 Miles", " 352 degrees", "-56.29167° E", " 82.47916° N",
     " 172° 29900 km"},
    {"RO90", "DP29C", " 3925 km", " 2439 Miles", " 33 degrees", " 115.7917° W", " 69.47916° N",
     " 213° 36074 km"},
    {"HJ41", "HD68N", " 5902 km", " 3668 Miles", " 176 degrees", " 26.875° W", "-51.52083° S",
     " 356° 34098 km"},
    {"AG83", "FO00", " 11839 km", " 7357 Miles", " 41 degrees", " 79.04166° W", " 50.47917° N",
     " 221° 28160 km"},
    {"GG38mF", "ID46xQ", " 5030 km", " 3126 Miles", " 145 degrees", " 10.04167° W", "-53.3125° S",
     " 325° 34969 km"},
    {"IK33iN", "HL29gI", " 2876 km", " 1787 Miles", " 311 degrees", " 35.45833° W", " 29.35417° N",
     " 131° 37123 km"},
    {"PJ63R", "OC61mG", " 8174 km", " 5080 Miles", " 187 degrees", "-113.0417° E", "-68.72916° S",
     " 7° 31825 km"},
    {"NL21hF", "HJ76IV", " 11752 km", " 7303 Miles", " 284 degrees", " 25.29167° W", " 6.895833° N",
     " 104° 28247 km"},
    {"PC52XD", "RL02nR", " 10345 km", " 6429 Miles", " 26 degrees", "-161.125° E", " 22.72917° N",
     " 206° 29654 km"},
    {"OA05tS", "NL85TR", " 12219 km", " 7594 Miles", " 356 degrees", "-97.625° E", " 25.72917° N",
     " 176° 27780 km"},
    {"RI64S", "FN18", " 11882 km", " 7384 Miles", " 40 degrees", " 77.04166° W", " 48.47917° N",
     " 220° 28117 km"},
    {"IF46", "JP12", " 10740 km", " 6674 Miles", " 6 degrees", "-2.958333° E", " 62.47917° N",
     " 186° 29260 km"},
    {"GF05", "GC22aC", " 3713 km", " 2307 Miles", " 177 degrees", " 55.95833° W", "-67.89584° S",
     " 357° 36286 km"},
    {"JF36pQ", "NH87xU", " 9323 km", " 5794 Miles", " 100 degrees", "-97.95834° E", "-12.14583° S",
     " 280° 30676 km"},
    {"ML55KH", "PA88", " 12404 km", " 7709 Miles", " 171 degrees", "-136.9583° E", "-81.52084° S",
     " 351° 27595 km"},
    {"GH64xA", "DD58QV", " 6723 km", " 4178 Miles", " 219 degrees", " 108.625° W", "-51.10417° S",
     " 39° 33276 km"},
    {"GJ18", "FK89NC", " 1337 km", " 830 Miles", " 332 degrees", " 62.875° W", " 19.10417° N",
     " 152° 38662 km"},
    {"IM59BA", "AP02", " 8680 km", " 5394 Miles", " 354 degrees", " 179.0417° W", " 62.47917° N",
     " 174° 31319 km"},
    {"KA62LK", "FM38mJ", " 14336 km", " 8909 Miles", " 255 degrees", " 72.95834° W", " 38.39583° N",
     " 75° 25663 km"},
    {"EF11", "GC16BK", " 3792 km", " 2356 Miles", " 149 degrees", " 57.875° W", "-63.5625° S",
     " 329° 36207 km"},
    {"HO07", "NL21L", " 9815 km", " 6100 Miles", " 50 degrees", "-84.95834° E", " 21.47917° N",
     " 230° 30184 km"},
    {"RN08NS", "EH75", " 12945 km", " 8045 Miles", " 81 degrees", " 85.04166° W", "-14.52083° S",
     " 261° 27054 km"},
    {"NO12B", "PF88BG", " 10718 km", " 6661 Miles", " 136 degrees", "-136.125° E", "-31.72917° S",
     " 316° 29281 km"},
    {"AQ80", "LG07cW", " 14409 km", " 8955 Miles", " 331 degrees", "-40.20833° E", "-22.0625° S",
     " 151° 25590 km"},
    {"OI08tV", "BK92", " 12988 km", " 8072 Miles", " 76 degrees", " 141.0417° W", " 12.47917° N",
     " 256° 27011 km"},
    {"JB78V", "QE55", " 6631 km", " 4121 Miles", " 144 degrees", "-150.9583° E", "-44.52083° S",
     " 324° 33368 km"},
    {"HJ12", "HG03", " 3229 km", " 2006 Miles", " 183 degrees", " 39.04167° W", "-26.52083° S",
     " 3° 36770 km"},
    {"LL33qM", "QP50vW", " 8470 km", " 5264 Miles", " 28 degrees", "-151.7917° E", " 60.9375° N",
     " 208° 31529 km"},
    {"JH48gC", "AO14", " 15243 km", " 9473 Miles", " 4 degrees", " 177.0417° W", " 54.47917° N",
     " 184° 24756 km"},
    {"IK37G", "EC80mH", " 11059 km", " 6873 Miles", " 199 degrees", " 82.95834° W", "-69.6875° S",
     " 19° 28940 km"},
    {"NB59sX", "HN74QH", " 15538 km", " 9656 Miles", " 264 degrees", " 24.625° W", " 44.3125° N",
     " 84° 24461 km"},
    {"OE00KV", "RQ39UL", " 14902 km", " 9261 Miles", " 13 degrees", "-167.7083° E", " 79.47916° N",
     " 193° 25097 km"},
    {"NQ86", "BA02", " 18540 km", " 11522 Miles", " 169 degrees", " 159.0417° W", "-87.52084° S",
     " 349° 21459 km"},
    {"LO42qI", "GB06", " 16054 km", " 9977 Miles", " 207 degrees", " 59.04167° W", "-73.52084° S",
     " 27° 23945 km"},
    {"MG16I", "PG59E", " 6912 km", " 4295 Miles", " 101 degrees", "-130.375° E", "-20.52083° S",
     " 281° 33087 km"},
    {"OE74UN", "BB69P", " 5571 km", " 3462 Miles", " 154 degrees", " 146.7083° W", "-70.52084° S",
     " 334° 34428 km"},
    {"CI35DU", "HR19", " 10467 km", " 6505 Miles", " 0 degrees", " 37.04167° W", " 89.47916° N",
     " 180° 29532 km"},
};

// Slots shorter than four UTF-8 characters are skipped. "JÖÖ" is 3 characters in 5 bytes, so it is
// dropped, while "JO2Ö" and "  AB" are kept. Listed entries plus added slots stop at 20, and
// reaching 20 sets removeFirst. So 1 listed plus 19 slots sets it, and so do 20 listed with none.
TEST(OpeningHistory, SlotsOfMoreThanThreeCharactersUpToTheLimit) {
    struct Case {
        std::size_t listed;  // entries the box holds before its history
        std::vector<std::string> slots;
        std::vector<std::string> added;
        bool removeFirst;
    };
    std::vector<std::string> twentyTwo = entries(22);
    std::vector<std::string> firstTwenty(twentyTwo.begin(), twentyTwo.begin() + 20);
    std::vector<std::string> nineteen(twentyTwo.begin(), twentyTwo.begin() + 19);
    const Case cases[] = {
        {0, {}, {}, false},
        // Characters count, not bytes.
        {0, {"", "FN20", "abc", "J\xc3\x96\xc3\x96", "JO2\xc3\x96", "  AB"}, {"FN20", "JO2\xc3\x96", "  AB"}, false},
        // Slots 20 and 21 are never refilled.
        {0, twentyTwo, firstTwenty, true},
        {0, nineteen, nineteen, false},
        {1, nineteen, nineteen, true},  // the default home makes twenty
        {20, {}, {}, true},
    };
    for (const Case& c : cases) {
        const OpeningHistory got = openingHistory(c.listed, c.slots);
        EXPECT_EQ(got.added, c.added) << c.listed << " + " << c.slots.size();
        EXPECT_EQ(got.removeFirst, c.removeFirst) << c.listed << " + " << c.slots.size();
    }
}

TEST(ResultCaptions, TheShownTextsOfManyPairs) {
    for (const ShownCase& c : kShownCases) {
        const std::optional<LocatorPath> path = PathBetween(c.home, c.target);
        ASSERT_TRUE(path.has_value()) << c.home << " -> " << c.target;
        // Sameness compares the raw texts byte for byte, case included. "JO20" and "JO20LL" decode
        // to the same point but are different texts, so they keep " 0 degrees".
        const bool same = std::string_view(c.home) == c.target;
        const ResultCaptions captions = resultCaptions(*path, same);
        EXPECT_EQ(captions.kilometres, c.kilometres) << c.home << " -> " << c.target;
        EXPECT_EQ(captions.miles, c.miles) << c.home << " -> " << c.target;
        EXPECT_EQ(captions.azimuth, c.azimuth) << c.home << " -> " << c.target;
        EXPECT_EQ(captions.longitude, c.longitude) << c.home << " -> " << c.target;
        EXPECT_EQ(captions.latitude, c.latitude) << c.home << " -> " << c.target;
        EXPECT_EQ(longPathCaption(path->shortPath, same), c.longPath) << c.home << " -> " << c.target;
    }
}

TEST(ResultCaptions, SignsLettersAndMiles) {
    const auto captions = [](float km, float lon, float lat) {
        // The middle braces are the target's longitude and latitude. The last are the short path,
        // with this distance and azimuth 0.
        return resultCaptions(LocatorPath{{}, {lon, lat}, {km, 0}}, false);
    };
    const ResultCaptions zero = captions(0, 0, 0);
    // A zero longitude reads W and a zero latitude reads N.
    EXPECT_EQ(zero.longitude, " 0° W");
    EXPECT_EQ(zero.latitude, " 0° N");
    EXPECT_EQ(zero.miles, " 0 Miles");
    EXPECT_EQ(zero.azimuth, " 0 degrees");
    // One km short of a whole mile count: the fraction is dropped.
    EXPECT_EQ(captions(1, 0, 0).miles, " 0 Miles");
    // 2 / 1.609 = 1.24 gives 1 mile, and 1 / 1.609 = 0.62 gives 0.
    EXPECT_EQ(captions(2, 0, 0).miles, " 1 Miles");
    // Miles from the whole kilometres shown, not from the exact distance.
    EXPECT_EQ(captions(1.7f, 0, 0).miles, " 0 Miles");           // 1.7 km, shown as 1 km
    EXPECT_EQ(captions(16747.04f, 0, 0).miles, " 10408 Miles");  // Int(16747 / 1.609)
}

TEST(ResultCaptions, IdenticalBoxTextsHaveNoAzimuth) {
    const LocatorPath same = *PathBetween("JO20AW", "JO20AW");
    EXPECT_EQ(resultCaptions(same, true).azimuth, " no degrees");
    EXPECT_EQ(resultCaptions(same, true).kilometres, " 0 km");
    // Same point, different texts: the computed azimuth stays.
    EXPECT_EQ(resultCaptions(*PathBetween("JO20", "JO20LL"), false).azimuth, " 0 degrees");
}

// The long path takes the opposite heading and the rest of the way round. For identical texts
// there is no heading, only 40000 km.
TEST(LongPathCaption, HeadingAndDistanceTheOtherWayRound) {
    EXPECT_EQ(longPathCaption(PathBetween("JO20AW", "FN20XR")->shortPath, false), " 111° 34138 km");
    EXPECT_EQ(longPathCaption(PathBetween("JO20AW", "QF56OD")->shortPath, false), " 247° 23252 km");
    EXPECT_EQ(longPathCaption(PathBetween("JO20AW", "JO20AW")->shortPath, true), " 40000 km");
}

TEST(HomePosition, DecodesTheHomeBox) {
    const auto home = homePosition("jo20aw");
    ASSERT_TRUE(home.has_value());
    // This square's longitude comes out negative, which the captions above show with E.
    EXPECT_FLOAT_EQ(home->longitude, -4.041667f);
    EXPECT_FLOAT_EQ(home->latitude, 50.9375f);
}

TEST(HomePosition, NothingForShortOrInvalidHome) {
    // Three characters, letters beyond the field range, and seven characters all give no position.
    EXPECT_FALSE(homePosition("JO2").has_value());
    EXPECT_FALSE(homePosition("ZZ00").has_value());
    EXPECT_FALSE(homePosition("JO20AWX").has_value());
}

// The calculate command's decision over the box texts. The call lookup reads
// files: it is asked only for a target that is no locator attempt, and once.
struct DecisionCase {
    const char* home;
    const char* target;
    // Stands in for the lookup's answer. An empty CallPosition means the call was not found.
    CallPosition call;  // what the lookup gives for the target
    CalcCheck check;
    bool noTarget;
    const char* pathTo;  // the locator the path goes to; nullptr: no path
    const char* countryName;
    // How many times the lookup lambda ran: 0 or 1.
    int lookups;
};

// A target that decodes as a locator is used directly, and the lookup is never asked, even when it
// would find a country. DL1ABC has locator length but does not decode, so the lookup is asked and
// the path goes to the call's locator. When the lookup finds nothing, the locator checks decide: 7
// characters fail the length check, while XX9XX passes with no path. ZZ99ZZ counts as a failed
// locator attempt, with no lookup. A failing home or an empty target stops before any lookup.
const DecisionCase kDecisionCases[] = {
    {"JO20AW", "FN20XR", {"JO31", "Germany"}, CalcCheck::Passed, false, "FN20XR", "", 0},
    {"JO20AW", "fn20xr", {}, CalcCheck::Passed, false, "FN20XR", "", 0},
    // A call sign of locator length, and one longer than a locator.
    {"JO20AW", "DL1ABC", {"JO31MK", "Germany"}, CalcCheck::Passed, false, "JO31MK", "Germany", 1},
    {"JO20AW", "DL1ABCD", {"JO31MK", "Germany"}, CalcCheck::Passed, false, "JO31MK", "Germany", 1},
    {"JO20AW", "DL1ABCD", {}, CalcCheck::InvalidTargetLength, false, nullptr, "", 1},
    {"JO20AW", "FN2", {}, CalcCheck::InvalidTargetLength, false, nullptr, "", 1},
    // A locator attempt that does not decode is no call.
    {"JO20AW", "ZZ99ZZ", {"JO31MK", "Germany"}, CalcCheck::Passed, false, nullptr, "", 0},
    {"JO20AW", "XX9XX", {}, CalcCheck::Passed, false, nullptr, "", 1},
    {"JO20AWX", "FN20", {"JO31MK", "Germany"}, CalcCheck::InvalidHomeLength, false, nullptr, "", 0},
    {"   J", "JO20", {}, CalcCheck::NoHome, false, nullptr, "", 0},
    {"JO20", "   J", {}, CalcCheck::Passed, true, nullptr, "", 0},
};

TEST(CalculateDecision, CallOrLocatorAndTheChecksInOrder) {
    for (const DecisionCase& c : kDecisionCases) {
        SCOPED_TRACE(std::string(c.home) + " -> " + c.target);
        int lookups = 0;
        // Counts each call so the table can prove the lookup ran at most once, and only when a
        // call was possible.
        const CalculateDecision d = decideCalculation(c.home, c.target, [&] {
            ++lookups;
            return c.call;
        });
        EXPECT_EQ(d.check, c.check);
        EXPECT_EQ(d.noTarget, c.noTarget);
        EXPECT_EQ(d.countryName, c.countryName);
        EXPECT_EQ(lookups, c.lookups);
        ASSERT_EQ(d.path.has_value(), c.pathTo != nullptr);
        if (!c.pathTo) continue;
        // Only the target's coordinates and the short-path distance are compared against a direct
        // PathBetween to the expected locator.
        const LocatorPath expected = *PathBetween(c.home, c.pathTo);
        EXPECT_FLOAT_EQ(d.path->target.longitude, expected.target.longitude);
        EXPECT_FLOAT_EQ(d.path->target.latitude, expected.target.latitude);
        EXPECT_FLOAT_EQ(d.path->shortPath.distanceKm, expected.shortPath.distanceKm);
        // The long path aims at the call's locator when a country was found. Otherwise it aims at
        // the target as typed, so "fn20xr" stays in lower case.
        EXPECT_EQ(d.longPathTarget, c.countryName[0] ? c.call.locator : std::string(c.target));
    }
}

// Before any calculation, fixed opening texts are shown. They differ from result captions in
// capitals and have no leading blank: "0 Km", "0 Degrees". Once results exist, the captions equal
// resultCaptions, and the sameness flag still gives " no degrees".
TEST(ShownCaptions, OpeningTextsUntilSomethingIsCalculated) {
    const ResultCaptions opening = shownCaptions(std::nullopt);
    EXPECT_EQ(opening.kilometres, "0 Km");
    EXPECT_EQ(opening.miles, "0 Miles");
    EXPECT_EQ(opening.azimuth, "0 Degrees");
    EXPECT_EQ(opening.longitude, "0°");
    EXPECT_EQ(opening.latitude, "0°");
    const LocatorPath path = *PathBetween("JO20AW", "FN20XR");
    EXPECT_EQ(shownCaptions(ShownResults{path, false}).kilometres, resultCaptions(path, false).kilometres);
    EXPECT_EQ(shownCaptions(ShownResults{path, true}).azimuth, " no degrees");
}

}  // namespace
}  // namespace tarvelo
