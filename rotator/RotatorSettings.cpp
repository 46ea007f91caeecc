/*
 * Parses and prints the rotator daemon's "HOST:PORT" text and the stored north offset. Numbers are
 * read with from_chars, which ignores the locale, so a stored value reads the same everywhere.
 * parseEndpoint first splits off a bracketed IPv6 host or a port after a single colon. It then
 * checks the host with plainHost and the port with parsePort. endpointText writes the reverse
 * form, bracketing any host that contains a colon so that parseEndpoint reads it back.
 */
#include "rotator/RotatorSettings.h"

#include <charconv>
#include <cmath>

namespace tarvelo {

namespace {

std::optional<int> parsePort(std::string_view text) {
    int port = 0;
    // The whole text must be consumed: "45x" stops at the x and is refused, and "+4533" fails
    // because from_chars takes no plus sign for integers.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

bool plainHost(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    for (unsigned char c : host)
        if (c <= ' ' || c == 0x7F || c == '[' || c == ']' || c == '/') return false;
    return true;
}

}  // namespace

std::optional<RotatorEndpoint> parseEndpoint(std::string_view text) {
    RotatorEndpoint endpoint;
    std::string_view host = text;
    std::string_view port;
    // "[::1]:4533" gives close = 4, host "::1" and rest ":4533"; "[::1]" alone keeps the default
    // port, while "[::1]x" or "[::1]:" are refused.
    if (text.starts_with('[')) {
        const auto close = text.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = text.substr(1, close - 1);
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (!rest.starts_with(':')) return std::nullopt;
            port = rest.substr(1);
            if (port.empty()) return std::nullopt;
        }
    } else if (const auto colon = text.rfind(':'); colon != std::string_view::npos) {
        // A bare IPv6 address has several colons and no port.
        if (text.find(':') == colon) {
            host = text.substr(0, colon);
            port = text.substr(colon + 1);
            if (port.empty()) return std::nullopt;
        }
    }
    // Reached by every form, so "[]" or ":4533" fail here on their empty host.
    if (!plainHost(host)) return std::nullopt;
    endpoint.host = std::string(host);
    if (!port.empty()) {
        const auto number = parsePort(port);
        if (!number) return std::nullopt;
        endpoint.port = *number;
    }
    return endpoint;
}

std::string endpointText(const RotatorEndpoint& endpoint) {
    const bool ipv6 = endpoint.host.find(':') != std::string::npos;
    return (ipv6 ? "[" + endpoint.host + "]" : endpoint.host) + ":" + std::to_string(endpoint.port);
}

std::optional<double> parseOffset(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars for double also reads "inf" and "nan", which isfinite then refuses; "180" passes
    // and "180.5" does not.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        std::fabs(value) > 180)
        return std::nullopt;
    return value;
}

}  // namespace tarvelo
