/*
 * Tests the number texts the program shows and reads. signBlankText puts a minus or a blank before
 * the number and drops the zero before the point. For a float it keeps at most seven significant
 * digits, and for a double at most fifteen. It switches to an E+nn or E-nn form for large and very
 * small values. localeText keeps the leading zero, uses the separator it is given and puts no
 * blank before a positive number. leadingNumber reads the number at the start of a text. The
 * round-trip tests feed texts made by the first two back into leadingNumber and require the value
 * they started from.
 */
#include "common/NumberText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cctype>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <utility>

namespace tarvelo {
namespace {

// Single-precision values made the way the locator code makes them: a double
// expression rounded once to single precision.
float single(double v) { return static_cast<float>(v); }

// One expected text for a single-precision value; value is the float as the program computes it,
// text is exactly what signBlankText must return.
struct FloatCase {
    float value;
    const char* text;
};

class SignBlankSingle : public ::testing::TestWithParam<FloatCase> {};

TEST_P(SignBlankSingle, GivesTheExactText) {
    EXPECT_EQ(signBlankText(GetParam().value), GetParam().text);
}

// Each expected text comes from the float, not the exact fraction: the single nearest to 74 + 1/24
// lies just below 74.041665, so seven digits give " 74.04166", where the double prints as
// 74.0416666666667.
INSTANTIATE_TEST_SUITE_P(LocatorResults, SignBlankSingle,
                         ::testing::Values(FloatCase{5861.0f, " 5861"},
                                           FloatCase{single(74.0 + 1.0 / 24.0), " 74.04166"},
                                           FloatCase{single(40.0 + 17.5 / 24.0), " 40.72917"},
                                           FloatCase{single(-(4.0 + 23.0 / 24.0)), "-4.958333"},
                                           FloatCase{single(50.0 + 11.5 / 24.0), " 50.47917"},
                                           FloatCase{single(-(2.0 + 23.0 / 24.0)), "-2.958333"},
                                           FloatCase{single(41.0 + 11.5 / 24.0), " 41.47917"},
                                           FloatCase{single(-(151.0 + 2.5 / 12.0)), "-151.2083"},
                                           FloatCase{single(-(33.0 + 20.5 / 24.0)), "-33.85417"},
                                           FloatCase{single(175.0 + 11.5 / 12.0), " 175.9583"},
                                           FloatCase{-50.9375f, "-50.9375"}, FloatCase{0.125f, " .125"},
                                           FloatCase{291.0f, " 291"},
                                           FloatCase{single(-(4.0 + 0.5 / 12.0)), "-4.041667"}));

// The form is chosen after rounding: 9.9999997e-5 rounds at seven digits to 1.000000e-4, which
// prints in fixed form as " .0001", while 0.00001 prints as " 1E-05"; 9999999 stays plain but 1e7
// takes the exponent form.
INSTANTIATE_TEST_SUITE_P(
    Forms, SignBlankSingle,
    ::testing::Values(FloatCase{0.0f, " 0"}, FloatCase{-0.0f, " 0"}, FloatCase{3.0f, " 3"},
                      FloatCase{-0.5f, "-.5"}, FloatCase{-1.0f, "-1"}, FloatCase{0.1f, " .1"},
                      FloatCase{1.5f, " 1.5"}, FloatCase{100.0f, " 100"},
                      FloatCase{9999999.0f, " 9999999"}, FloatCase{1e7f, " 1E+07"},
                      FloatCase{12345678.0f, " 1.234568E+07"}, FloatCase{-3.4e38f, "-3.4E+38"},
                      FloatCase{0.0001f, " .0001"}, FloatCase{0.00012345678f, " .0001234568"},
                      FloatCase{0.00001f, " 1E-05"}, FloatCase{1e-6f, " 1E-06"},
                      FloatCase{-2.5e-5f, "-2.5E-05"}, FloatCase{0.09999999f, " .09999999"},
                      // rounding to seven digits carries into the next power of ten
                      FloatCase{0.99999994f, " .9999999"}, FloatCase{9.9999997e-5f, " .0001"},
                      FloatCase{123.456789f, " 123.4568"}, FloatCase{1.4e-45f, " 1E-45"}));

struct DoubleCase {
    double value;
    const char* text;
};

class SignBlankDouble : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(SignBlankDouble, GivesTheExactText) {
    EXPECT_EQ(signBlankText(GetParam().value), GetParam().text);
}

// Doubles keep fifteen significant digits, so 0.1 + 0.2 prints as .3, and 9007199254740993 (read
// as 9007199254740992) prints as 9.00719925474099E+15.
INSTANTIATE_TEST_SUITE_P(
    Forms, SignBlankDouble,
    ::testing::Values(DoubleCase{0.1 + 0.2, " .3"}, DoubleCase{0.0, " 0"}, DoubleCase{-45.5, "-45.5"},
                      DoubleCase{1.0 / 3.0, " .333333333333333"},
                      DoubleCase{123456789012345.0, " 123456789012345"}, DoubleCase{1e15, " 1E+15"},
                      DoubleCase{9007199254740993.0, " 9.00719925474099E+15"},
                      DoubleCase{1e-300, " 1E-300"}, DoubleCase{74.0416666666667, " 74.0416666666667"},
                      DoubleCase{-0.000125, "-.000125"}));

// Whole numbers get the same sign or blank, including both ends of the int range.
TEST(SignBlankInt, SignOrBlank) {
    EXPECT_EQ(signBlankText(53), " 53");
    EXPECT_EQ(signBlankText(-1), "-1");
    EXPECT_EQ(signBlankText(0), " 0");
    EXPECT_EQ(signBlankText(INT_MAX), " 2147483647");
    EXPECT_EQ(signBlankText(INT_MIN), "-2147483648");
}

// Infinity and NaN still get a sign or a blank in front of the word.
TEST(SignBlank, NonFiniteValuesGiveAText) {
    EXPECT_EQ(signBlankText(std::numeric_limits<float>::infinity()), " Inf");
    EXPECT_EQ(signBlankText(-std::numeric_limits<double>::infinity()), "-Inf");
    EXPECT_EQ(signBlankText(std::numeric_limits<float>::quiet_NaN()), " NaN");
}

// single chooses the float overload by narrowing value first, so the same number shows seven or
// fifteen digits; separator replaces the decimal point.
struct LocaleCase {
    double value;
    bool single;
    const char* separator;
    const char* text;
};

class LocaleForm : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleForm, GivesTheExactText) {
    const LocaleCase& c = GetParam();
    const std::string text = c.single ? localeText(static_cast<float>(c.value), c.separator)
                                      : localeText(c.value, c.separator);
    EXPECT_EQ(text, c.text);
}

// Unlike signBlankText, there is a zero before the separator and no blank for positive values,
// negative zero prints as "0", and the separator is also used in the exponent form.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleForm,
    ::testing::Values(LocaleCase{0.125, false, ".", "0.125"}, LocaleCase{-45.5, false, ".", "-45.5"},
                      LocaleCase{12.3457, false, ".", "12.3457"},
                      LocaleCase{0.1 + 0.2, false, ",", "0,3"}, LocaleCase{-0.5, false, ",", "-0,5"},
                      LocaleCase{0.0, false, ",", "0"}, LocaleCase{-0.0, false, ".", "0"},
                      LocaleCase{1234.0, false, ",", "1234"},
                      LocaleCase{4.0 + 0.5 / 12.0, true, ",", "4,041667"},
                      LocaleCase{74.0 + 1.0 / 24.0, true, ".", "74.04166"},
                      LocaleCase{74.0 + 1.0 / 24.0, false, ".", "74.0416666666667"},
                      LocaleCase{340.125, true, ".", "340.125"}, LocaleCase{0.05, true, ",", "0,05"},
                      LocaleCase{12345678.0, true, ",", "1,234568E+07"},
                      LocaleCase{0.000012, false, ",", "1,2E-05"}));

struct ParseCase {
    const char* text;
    double value;
};

class LeadingNumber : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LeadingNumber, ReadsTheNumberAtTheStart) {
    EXPECT_EQ(leadingNumber(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Blanks and tabs inside the number are skipped ("3 30" gives 330, "1 E 2" gives 100), but a
// newline ends it. d or D also starts an exponent. An exponent with no digits is ignored, and the
// exponent stops at its first non-digit. The mantissa stops at a second point, a comma or a second
// sign, and text without leading digits gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingNumber,
    ::testing::Values(ParseCase{"", 0}, ParseCase{"abc", 0}, ParseCase{"42", 42},
                      ParseCase{" 5861", 5861}, ParseCase{"3 30", 330}, ParseCase{"\t-\t1 2.5", -12.5},
                      ParseCase{"12abc", 12}, ParseCase{"1e", 1}, ParseCase{"1e+", 1},
                      ParseCase{"2E3", 2000}, ParseCase{"2e-3", 0.002}, ParseCase{"1d3", 1000},
                      ParseCase{"1D-1", 0.1}, ParseCase{"+7", 7}, ParseCase{"-", 0}, ParseCase{".", 0},
                      ParseCase{"-.5", -0.5}, ParseCase{".125", 0.125}, ParseCase{"5.", 5},
                      ParseCase{"1.2.3", 1.2}, ParseCase{"1,5", 1}, ParseCase{"--1", 0},
                      ParseCase{"000", 0}, ParseCase{"007.50", 7.5}, ParseCase{"0.000e5", 0},
                      ParseCase{"e5", 0}, ParseCase{" 74.04166 ", 74.04166},
                      ParseCase{"-4.041667W", -4.041667}, ParseCase{"1 E 2", 100},
                      ParseCase{"1e2.5", 100}, ParseCase{"1x2", 1}, ParseCase{"\n5", 0},
                      ParseCase{"1.5E+07", 1.5e7}, ParseCase{"1E-06", 1e-6}));

// Huge exponents saturate to infinity or zero, even when they are too large for any integer type.
// The digits count toward the exponent before scaling: 1 followed by 200000 zeros with e-200000 is
// exactly 1, and 1000e-310 is exactly 1e-307.
TEST(LeadingNumber, ExtremeExponentsSaturate) {
    EXPECT_EQ(leadingNumber("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(leadingNumber("-1e99999999999999999999"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(leadingNumber("1e-400"), 0.0);
    EXPECT_EQ(leadingNumber("0.0001e-99999999999999"), 0.0);
    EXPECT_EQ(leadingNumber("0.00001e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(leadingNumber("0.00001e-400"), 0.0);
    // a long mantissa balances a large exponent
    EXPECT_EQ(leadingNumber("1" + std::string(200000, '0') + "e-200000"), 1.0);
    EXPECT_EQ(leadingNumber("0." + std::string(200000, '0') + "25e200001"), 2.5);
    EXPECT_EQ(leadingNumber("1000e-310"), 1e-307);
}

// Long digit runs saturate in the same way: 400 nines give infinity and a 1 after 400 zeros gives
// 0. Any number of leading blanks is skipped.
TEST(LeadingNumber, ReadsVeryLongDigitRuns) {
    EXPECT_EQ(leadingNumber(std::string(400, '9')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(leadingNumber("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(leadingNumber("1" + std::string(20, '0') + "e-20"), 1.0);
    EXPECT_EQ(leadingNumber(std::string(100000, ' ') + "7"), 7.0);
}

// The text of any single-precision value: sign or blank, no zero before the point,
// at most seven significant digits, no trailing zeros after the point, and it reads
// back to the value rounded to seven significant digits (to the value itself when
// seven digits determine it).
::testing::AssertionResult isSevenDigitText(float v) {
    const std::string text = signBlankText(v);
    // A negative zero compares as not less than zero, so it must have a blank, matching " 0".
    if (text[0] != (v < 0 ? '-' : ' ')) return ::testing::AssertionFailure() << "sign: " << text;
    if (text.starts_with(" 0.") || text.starts_with("-0."))
        return ::testing::AssertionFailure() << "zero before the point: " << text;
    const std::size_t e = text.find('E');
    // With no E, substr(1, npos) takes everything after the sign; otherwise it takes the e - 1
    // characters between the sign and the E.
    const std::string mantissa = text.substr(1, e == std::string::npos ? e : e - 1);
    // Zeros before the first nonzero digit are not significant: " .0001234568" has 10 digits, 3 of
    // them leading zeros, which leaves 7.
    int digits = 0;
    int leadingZeros = 0;
    bool significant = false;
    for (const char c : mantissa) {
        if (!std::isdigit(static_cast<unsigned char>(c))) continue;
        ++digits;
        significant = significant || c != '0';
        if (!significant) ++leadingZeros;
    }
    if (digits - leadingZeros > 7 && mantissa != "0")
        return ::testing::AssertionFailure() << "too many digits: " << text;
    if (mantissa.find('.') != std::string::npos && mantissa.back() == '0')
        return ::testing::AssertionFailure() << "trailing zero: " << text;

    // %.6e rounds the value to seven significant digits in the same way, for example 0.99999994 to
    // 9.999999e-01. The shown text must read back to that rounded value narrowed to float.
    char reference[32];
    std::snprintf(reference, sizeof reference, "%.6e", static_cast<double>(v));
    const float rounded = static_cast<float>(std::strtod(reference, nullptr));
    const float back = static_cast<float>(leadingNumber(text));
    if (back != rounded)
        return ::testing::AssertionFailure()
               << text << " reads back as " << back << ", shows " << reference;
    return ::testing::AssertionSuccess();
}

// Walks every field, square and subsquare centre, 18 × 10 × 24 = 4320 of them. For example field
// 0, square 0, sub 0 gives a longitude of -180 + 0.5/12 and a latitude of -90 + 0.5/24. Each is
// checked with both signs.
TEST(SignBlankRoundTrip, LocatorCentresReadBackAsShown) {
    for (int field = 0; field < 18; ++field)
        for (int square = 0; square < 10; ++square)
            for (int sub = 0; sub < 24; ++sub) {
                const float lon = single(field * 20 - 180 + square * 2 + (sub + 0.5) / 12.0);
                const float lat = single(field * 10 - 90 + square + (sub + 0.5) / 24.0);
                for (const float v : {lon, -lon, lat, -lat}) ASSERT_TRUE(isSevenDigitText(v));
            }
}

// Every value that seven digits determine reads back to itself.
TEST(SignBlankRoundTrip, SevenDigitDecimalsReadBackExactly) {
    // A fixed seed makes the 100000 cases the same on every run.
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> mantissa(1000000, 9999999);
    std::uniform_int_distribution<int> exponent(-50, 38);
    for (int i = 0; i < 100000; ++i) {
        char buf[32];
        // A seven-digit integer times 10^(exponent - 6) is d.dddddd × 10^exponent with an exponent
        // from -50 to 38. Values that overflow to infinity or underflow to zero are skipped.
        std::snprintf(buf, sizeof buf, "%de%d", mantissa(rng), exponent(rng) - 6);
        const float v = std::strtof(buf, nullptr);
        if (!std::isfinite(v) || v == 0.0f) continue;
        for (const float s : {v, -v}) {
            const std::string text = signBlankText(s);
            ASSERT_EQ(static_cast<float>(leadingNumber(text)), s) << buf << " -> " << text;
        }
    }
}

// The same check for doubles: fifteen-digit mantissas scaled by 10^-300 to 10^290. localeText with
// a point must read back exactly as well.
TEST(SignBlankRoundTrip, DoublesOfFifteenDigitsReadBackExactly) {
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<long long> mantissa(100000000000000LL, 999999999999999LL);
    std::uniform_int_distribution<int> exponent(-300, 290);
    for (int i = 0; i < 50000; ++i) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%llde%d", mantissa(rng), exponent(rng));
        const double v = std::strtod(buf, nullptr);
        const std::string text = signBlankText(v);
        ASSERT_EQ(leadingNumber(text), v) << buf << " -> " << text;
        ASSERT_EQ(leadingNumber(localeText(v, ".")), v) << buf;
    }
}

// Random bit patterns reach every float, subnormals included. Infinities and NaNs are skipped and
// not counted, so exactly 200000 finite values are checked.
TEST(SignBlankRoundTrip, AnyFloatReadsBackAsShown) {
    std::mt19937 rng(99);
    std::uniform_int_distribution<std::uint32_t> bits;
    int checked = 0;
    while (checked < 200000) {
        const std::uint32_t b = bits(rng);
        float v;
        std::memcpy(&v, &b, sizeof v);
        if (!std::isfinite(v)) continue;
        ++checked;
        ASSERT_TRUE(isSevenDigitText(v));
    }
}

// Only a count of exactly 1 takes the singular; 0 takes the plural.
TEST(CountText, OneTakesTheSingularEveryOtherCountThePlural) {
    EXPECT_EQ(countText(0, "line", "lines"), "0 lines");
    EXPECT_EQ(countText(1, "line", "lines"), "1 line");
    EXPECT_EQ(countText(2, "prefix", "prefixes"), "2 prefixes");
    EXPECT_EQ(countText(21, "line", "lines"), "21 lines");
}

// A zone of 100 gives "00": only the last two digits are kept.
TEST(TwoDigits, ZonesGetALeadingZeroAndKeepTheirLastTwoDigits) {
    const std::pair<int, const char*> cases[] = {{0, "00"}, {5, "05"}, {14, "14"}, {40, "40"}, {99, "99"}, {100, "00"}};
    for (const auto& [zone, text] : cases) EXPECT_EQ(twoDigits(zone), text) << zone;
}

// The whole degrees are taken downward, so -0.5 gives -1 and 359.99 gives 359, and each is
// followed by U+00B0.
TEST(WholeDegreesText, TakesTheWholeDegreesBelowAndTheDegreeSign) {
    const std::pair<double, const char*> cases[] = {{0, "0\u00B0"},       {291.7, "291\u00B0"},
                                                    {359.99, "359\u00B0"}, {45, "45\u00B0"},
                                                    {-0.5, "-1\u00B0"},    {-12.0, "-12\u00B0"}};
    for (const auto& [degrees, text] : cases) EXPECT_EQ(wholeDegreesText(degrees), text) << degrees;
}

}  // namespace
}  // namespace tarvelo
