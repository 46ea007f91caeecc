#pragma once
// The rotator daemon's network protocol (Hamlib's rotctld), in its extended
// response form: each command is sent with a leading "+", and each answer is a
// block of lines, the command's long name first, then "Key: value" lines, and
// last "RPRT n" (0 for success, else a negative Hamlib error code).
// Plain C++: commands as texts, answers read from the bytes received.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rotator/RotatorRange.h"

namespace tarvelo {

inline constexpr std::string_view kGetPositionCommand = "+p\n";
inline constexpr std::string_view kStopCommand = "+S\n";
inline constexpr std::string_view kDumpStateCommand = "+\\dump_state\n";
// Degrees rounded to tenths with one decimal and a point, whatever the locale ("-5.0").
std::string tenthsText(double degrees);
// "+P 123.4 0.0\n": azimuth and elevation in tenths.
std::string setPositionCommand(double azimuth, double elevation);

// No answer of these few commands comes near this; more without an end is no
// rotator daemon.
inline constexpr std::size_t kMaxReplyBytes = 64 * 1024;

struct RotctlReply {
    int code = 0;                                             // the number of "RPRT n"
    std::vector<std::pair<std::string, std::string>> values;  // "Key: value" lines after the first
    // A value by its key; nothing when the answer has none.
    std::optional<std::string_view> value(std::string_view key) const;
};

// Takes one whole answer from the front of buffer (the bytes received so far),
// removing it; nothing while its "RPRT" line has not arrived. CR LF ends lines
// as LF does.
std::optional<RotctlReply> takeReply(std::string& buffer);

struct RotatorPosition {
    double azimuth = 0;
    double elevation = 0;
};
// The position of a get_pos answer; nothing when it lacks one.
std::optional<RotatorPosition> positionOf(const RotctlReply& reply);
// The azimuth range of a dump_state answer; nothing when it lacks one.
std::optional<AzimuthRange> azimuthRangeOf(const RotctlReply& reply);

// What a Hamlib error code says ("invalid parameter" for -1).
std::string hamlibErrorText(int code);

}  // namespace tarvelo
