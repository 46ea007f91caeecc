#pragma once
// Where the rotator daemon listens and how the program uses it, and the
// "HOST:PORT" text that names it. Plain C++.
#include <optional>
#include <string>
#include <string_view>

namespace tarvelo {

inline constexpr char kDefaultRotatorHost[] = "localhost";
inline constexpr int kDefaultRotatorPort = 4533;

struct RotatorEndpoint {
    std::string host = kDefaultRotatorHost;
    int port = kDefaultRotatorPort;
};

struct RotatorSettings {
    bool on = false;  // the windows show and poll the rotator
    RotatorEndpoint endpoint;
    // The rotator's reading when the antenna points north: 180 for one whose zero
    // is south; -180 to 180.
    double offset = 0;
};

// "HOST:PORT", "HOST" (the default port) or "[IPv6]:PORT"; nothing for an empty
// host, a port outside 1 to 65535, or a host with blanks or control characters.
std::optional<RotatorEndpoint> parseEndpoint(std::string_view text);
// The text that names an endpoint in messages and the settings: "localhost:4533",
// "[::1]:4533".
std::string endpointText(const RotatorEndpoint& endpoint);

// A correction as stored: a number from -180 to 180; nothing otherwise.
std::optional<double> parseOffset(std::string_view text);

}  // namespace tarvelo
