#include "common/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace tarvelo {

namespace {

// A finite number as decimal digits (no leading or trailing zeros, "0" for zero)
// and the decimal exponent of the first digit: value = 0.d1d2d3... * 10^(exponent+1).
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Decimal digits of a finite value: the shortest text that reads back to the same
// value when it needs no more than maxDigits significant digits, otherwise the value
// rounded to maxDigits significant digits.
template <typename T>
Decimal toDecimal(T value, int maxDigits) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    std::size_t ePos = text.find('e');
    std::size_t mantissaDigits = 0;
    for (std::size_t i = 0; i < ePos; ++i) mantissaDigits += (text[i] >= '0' && text[i] <= '9');
    if (mantissaDigits > static_cast<std::size_t>(maxDigits)) {
        res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, maxDigits - 1);
        text = std::string_view(buf, static_cast<std::size_t>(res.ptr - buf));
        ePos = text.find('e');
    }
    Decimal d;
    for (std::size_t i = 0; i < ePos; ++i) {
        if (text[i] == '-') d.negative = true;
        else if (text[i] >= '0' && text[i] <= '9') d.digits += text[i];
    }
    std::string_view exp = text.substr(ePos + 1);
    if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), d.exponent);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits == "0") {
        d.negative = false;
        d.exponent = 0;
    }
    return d;
}

// Lays out the digits: fixed notation for exponents from -4 up to maxDigits - 1
// (so 0.0001 <= |x| < 10^maxDigits after rounding), exponent notation outside
// ("1.234568E+07", "1E-05"), the exponent with a sign and at least two digits.
std::string layOut(const Decimal& d, int maxDigits, std::string_view separator,
                   bool zeroBeforeSeparator) {
    std::string out;
    const auto& digits = d.digits;
    const int count = static_cast<int>(digits.size());
    if (d.exponent >= -4 && d.exponent < maxDigits) {
        if (d.exponent >= 0) {
            const int intCount = d.exponent + 1;
            for (int i = 0; i < intCount; ++i) out += i < count ? digits[i] : '0';
            if (count > intCount) {
                out += separator;
                out.append(digits, static_cast<std::size_t>(intCount), std::string::npos);
            }
        } else {
            if (zeroBeforeSeparator) out += '0';
            out += separator;
            out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
            out += digits;
        }
    } else {
        out += digits[0];
        if (count > 1) {
            out += separator;
            out.append(digits, 1, std::string::npos);
        }
        out += 'E';
        out += d.exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(d.exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    }
    return out;
}

// Infinity and not-a-number never come from the program's own values; they get a
// readable text all the same.
template <typename T>
std::string nonFiniteText(T value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Inf" : "Inf";
}

template <typename T>
std::string signBlank(T value, int maxDigits) {
    if (!std::isfinite(value)) {
        std::string t = nonFiniteText(value);
        return t.front() == '-' ? t : " " + t;
    }
    const Decimal d = toDecimal(value, maxDigits);
    return (d.negative ? "-" : " ") + layOut(d, maxDigits, ".", false);
}

template <typename T>
std::string localeForm(T value, int maxDigits, std::string_view separator) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    const Decimal d = toDecimal(value, maxDigits);
    return (d.negative ? "-" : "") + layOut(d, maxDigits, separator, true);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string signBlankText(float value) { return signBlank(value, 7); }
std::string signBlankText(double value) { return signBlank(value, 15); }

std::string signBlankText(int value) {
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string text(buf, res.ptr);
    return value < 0 ? text : " " + text;
}

std::string localeText(double value, std::string_view decimalSeparator) {
    return localeForm(value, 15, decimalSeparator);
}

std::string localeText(float value, std::string_view decimalSeparator) {
    return localeForm(value, 7, decimalSeparator);
}

double leadingNumber(std::string_view text) {
    // Walks the text once, skipping blanks and tabs, and collects the number in a
    // form from_chars understands: [-]digits[.digits][e[-]digits].
    std::size_t i = 0;
    auto next = [&]() -> char {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        return i < text.size() ? text[i] : '\0';
    };

    bool negative = false;
    char c = next();
    if (c == '+' || c == '-') {
        negative = c == '-';
        ++i;
        c = next();
    }

    std::string intDigits;
    std::string fracDigits;
    bool anyDigit = false;
    while (isDigit(c = next())) {
        if (!(intDigits.empty() && c == '0')) intDigits += c;  // leading zeros say nothing
        anyDigit = true;
        ++i;
    }
    if (c == '.') {
        ++i;
        while (isDigit(c = next())) {
            fracDigits += c;
            anyDigit = true;
            ++i;
        }
    }
    if (!anyDigit) return 0.0;

    // Exponent: a letter E or D, an optional sign and at least one digit; a letter
    // not followed by digits ends the number before it.
    long long exponent = 0;
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
        const std::size_t mark = i;
        ++i;
        bool expNegative = false;
        char s = next();
        if (s == '+' || s == '-') {
            expNegative = s == '-';
            ++i;
        }
        bool expDigit = false;
        // Beyond this the result is surely infinite or zero, however long the
        // mantissa; it keeps the exponent from overflowing.
        const long long cap = 100000 + static_cast<long long>(intDigits.size() + fracDigits.size());
        while (isDigit(s = next())) {
            expDigit = true;
            if (exponent < cap) exponent = exponent * 10 + (s - '0');
            ++i;
        }
        if (!expDigit) {
            i = mark;
            exponent = 0;
        } else if (expNegative) {
            exponent = -exponent;
        }
    }

    // Drop trailing zeros of the fraction; an all-zero mantissa is zero.
    while (!fracDigits.empty() && fracDigits.back() == '0') fracDigits.pop_back();
    if (intDigits.empty() && fracDigits.empty()) return 0.0;

    std::string number;
    number.reserve(intDigits.size() + fracDigits.size() + 16);
    if (negative) number += '-';
    number += intDigits.empty() ? "0" : intDigits;
    if (!fracDigits.empty()) {
        number += '.';
        number += fracDigits;
    }
    if (exponent != 0) {
        number += 'e';
        number += std::to_string(exponent);
    }

    double value = 0.0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: decide by the position of the first
        // significant digit (relative to the point) plus the exponent.
        long long magnitude = static_cast<long long>(intDigits.size()) + exponent;
        if (intDigits.empty()) {
            const std::size_t firstNonZero = fracDigits.find_first_not_of('0');
            magnitude = exponent - static_cast<long long>(firstNonZero);
        }
        const double result = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -result : result;
    }
    return value;
}

std::string twoDigits(int zone) {
    char text[4];
    std::snprintf(text, sizeof text, "%02d", zone % 100);
    return text;
}

std::string wholeDegreesText(double degrees) {
    return std::to_string(static_cast<int>(std::floor(degrees))) + "\u00B0";
}

std::string countText(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace tarvelo
