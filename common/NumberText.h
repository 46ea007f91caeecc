#pragma once
// The program's number-to-text conversions and the leading-number parse.
#include <string>
#include <string_view>

namespace tarvelo {

// Sign-blank form: a blank before a number of zero or more, a minus sign before a
// negative one, always a point as decimal separator, no zero before the point for
// magnitudes below 1 (0.125 -> " .125"). Single precision: at most 7 significant
// digits; double precision: at most 15. Very large or very small magnitudes use the
// exponent form ("1.5E+10", "1E-06"), which leadingNumber() reads back.
std::string signBlankText(float value);
std::string signBlankText(double value);
std::string signBlankText(int value);

// Locale form: shortest decimal text with at most 15 (double) or 7 (single)
// significant digits, a minus sign for negatives, no leading blank, the given
// decimal separator, and a zero before the separator for magnitudes below 1.
std::string localeText(double value, std::string_view decimalSeparator);
std::string localeText(float value, std::string_view decimalSeparator);

// The number at the start of a text: blanks and tabs anywhere are ignored, an
// optional sign, digits with a point as decimal separator and an optional
// exponent; reading stops at the first character that cannot continue the
// number. A text without a number gives 0.
double leadingNumber(std::string_view text);

}  // namespace tarvelo
