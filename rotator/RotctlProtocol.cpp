/*
 * Builds the command texts for rotctld and reads its extended answers. Received bytes pile up in a
 * caller's buffer, and takeReply cuts one whole answer off its front once the "RPRT" line is
 * there. On the way it collects the "Key: value" pairs, from which positionOf and azimuthRangeOf
 * pick their keys and read them with numberOf. Numbers go both ways through from_chars and
 * to_chars, so neither direction depends on the locale.
 */
#include "rotator/RotctlProtocol.h"

#include <charconv>
#include <cmath>

#include "common/Text.h"

namespace tarvelo {

namespace {

// Trims the ends and drops one plus sign, which from_chars does not accept: " +12.5 " gives 12.5,
// while "12.5 deg", "inf" or an empty value give nothing.
std::optional<double> numberOf(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    text = trimTrailingBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "RPRT n": the code; nothing for any other line.
std::optional<int> reportCode(std::string_view line) {
    if (!line.starts_with("RPRT ")) return std::nullopt;
    const std::string_view digits = line.substr(5);
    int code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    // "RPRT -5" gives -5; "RPRT 0x" stops before the x and is no report line.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return code;
}

}  // namespace

std::string tenthsText(double degrees) {
    char text[32];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, std::round(degrees * 10) / 10, std::chars_format::fixed, 1);
    // 123.44 becomes 1234.4, rounds to 1234 and prints as "123.4"; a value too long for the 32
    // characters in fixed form gives "0.0".
    return error == std::errc() ? std::string(text, end) : std::string("0.0");
}

std::string setPositionCommand(double azimuth, double elevation) {
    return "+P " + tenthsText(azimuth) + " " + tenthsText(elevation) + "\n";
}

std::optional<std::string_view> RotctlReply::value(std::string_view key) const {
    // The first pair with the key wins when an answer repeats it.
    for (const auto& [k, v] : values)
        if (k == key) return std::string_view(v);
    return std::nullopt;
}

std::optional<RotctlReply> takeReply(std::string& buffer) {
    RotctlReply reply;
    std::size_t start = 0;
    bool first = true;
    while (start < buffer.size()) {
        const std::size_t end = buffer.find('\n', start);
        // An unfinished line means the answer is not whole yet: the buffer is left untouched, and
        // the next call reads it again from the start with the new bytes.
        if (end == std::string::npos) return std::nullopt;
        std::string_view line(buffer.data() + start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        start = end + 1;
        if (const auto code = reportCode(line)) {
            reply.code = *code;
            // Only the answer up to its RPRT line is removed, so bytes of a following answer stay
            // for the next call.
            buffer.erase(0, start);
            return reply;
        }
        // The first line repeats the command's long name.
        if (!first) {
            const auto colon = line.find(": ");
            // A line without ": " after the first is skipped, not an error.
            if (colon != std::string_view::npos)
                reply.values.emplace_back(std::string(line.substr(0, colon)), std::string(line.substr(colon + 2)));
        }
        first = false;
    }
    // Reached when the buffer is empty or ends at a line end before the RPRT line.
    return std::nullopt;
}

std::optional<RotatorPosition> positionOf(const RotctlReply& reply) {
    const auto azimuth = reply.value("Azimuth");
    const auto elevation = reply.value("Elevation");
    if (!azimuth || !elevation) return std::nullopt;
    const auto a = numberOf(*azimuth);
    const auto e = numberOf(*elevation);
    if (!a || !e) return std::nullopt;
    return RotatorPosition{*a, *e};
}

std::optional<AzimuthRange> azimuthRangeOf(const RotctlReply& reply) {
    const auto minimum = reply.value("Minimum Azimuth");
    const auto maximum = reply.value("Maximum Azimuth");
    if (!minimum || !maximum) return std::nullopt;
    const auto low = numberOf(*minimum);
    const auto high = numberOf(*maximum);
    // A minimum above the maximum is refused, as rotatorAzimuth would refuse that range too.
    if (!low || !high || *low > *high) return std::nullopt;
    return AzimuthRange{*low, *high};
}

std::string hamlibErrorText(int code) {
    static constexpr const char* kTexts[] = {
        "success",
        "invalid parameter",
        "invalid configuration",
        "out of memory",
        "function not implemented",
        "communication with the rotator timed out",
        "input/output error at the rotator",
        "internal Hamlib error",
        "protocol error",
        "command rejected by the rotator",
        "command performed, but argument truncated",
        "function not available",
        "target not available",
        "error talking on the bus",
        "collision on the bus",
        "invalid argument",
        "invalid VFO",
        "argument out of domain of function",
    };
    // The table is indexed by the negated code: 0 gives "success" and -5 the timeout text; -18 and
    // below, and any positive code, fall back to "Hamlib error n".
    if (code <= 0 && code > -int(std::size(kTexts))) return kTexts[-code];
    return "Hamlib error " + std::to_string(code);
}

}  // namespace tarvelo
