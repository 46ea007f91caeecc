#pragma once
// The program's number-to-text conversions and the leading-number parse.
#include <cstddef>
#include <string>
#include <string_view>

namespace tarvelo {

// Sign-blank form: a blank before a number of zero or more, a minus sign before a
// negative one, always a point as decimal separator, no zero before the point for
// magnitudes below 1 (0.125 -> " .125"). Single precision: at most 7 significant
// digits; double precision: at most 15. The digits are the shortest that give the
// value back when that many suffice, else the value rounded to 7 or 15 digits.
// Magnitudes (after that rounding) from 0.0001 up to below 10^7 (single) or 10^15
// (double) are written in fixed notation; others in exponent notation, an "E", a
// sign and at least two digits (" 1.234568E+07", " 1E-05", "-2.5E-300"), which
// leadingNumber() reads back. Infinity and NaN give " Inf", "-Inf", " NaN".
std::string signBlankText(float value);
std::string signBlankText(double value);
std::string signBlankText(int value);

// Locale form: shortest decimal text with at most 15 (double) or 7 (single)
// significant digits, a minus sign for negatives, no leading blank, the given
// decimal separator, and a zero before the separator for magnitudes below 1
// ("0,125"). Same digits and notation ranges as the sign-blank form.
std::string localeText(double value, std::string_view decimalSeparator);
std::string localeText(float value, std::string_view decimalSeparator);

// The number at the start of a text: blanks and tabs anywhere are ignored, an
// optional sign, digits with a point as decimal separator and an optional
// exponent; reading stops at the first character that cannot continue the
// number. A text without a number gives 0. "E", "e", "D" or "d" start the
// exponent; a letter without exponent digits ends the number ("1e" gives 1).
// Beyond the range of a double the result is plus or minus infinity, or 0.
double leadingNumber(std::string_view text);

// Two digits, a leading zero below 10: the last two digits of a zone number
// ("05", "14"; zone 100 gives "00").
std::string twoDigits(int zone);

// The whole degrees at or below a heading or bearing, with the degree sign:
// 291.7 gives "291°", -0.5 gives "-1°".
std::string wholeDegreesText(double degrees);

// A count with its noun: "1 line", "0 lines", "2 lines".
std::string countText(std::size_t count, std::string_view one, std::string_view many);

}  // namespace tarvelo
