// The rotator daemon's answers on any bytes, as a daemon (or whatever listens on
// its port) may send them, in pieces of any size: no answer is lost or made up
// by the way the bytes arrive, and whatever the numbers in an answer, a heading
// is sent only inside the range the daemon gave. The endpoint text on the same
// bytes: what it reads is written back to the same endpoint.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "rotator/RotatorRange.h"
#include "rotator/RotatorSettings.h"
#include "rotator/RotctlProtocol.h"

using namespace tarvelo;

namespace {

struct Answers {
    std::vector<int> codes;
    std::vector<std::size_t> valueCounts;
    std::string rest;
};

// Feeds the bytes in pieces of the given size and takes every whole answer.
Answers takeAll(std::string_view bytes, std::size_t piece) {
    Answers answers;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        answers.rest.append(bytes.substr(at, piece));
        while (const auto reply = takeReply(answers.rest)) {
            answers.codes.push_back(reply->code);
            answers.valueCounts.push_back(reply->values.size());
            if (const auto range = azimuthRangeOf(*reply)) {
                REQUIRE(range->minimum <= range->maximum);
                for (double heading : {0.0, 90.5, 180.0, 359.9}) {
                    const auto position = positionOf(*reply);
                    const auto sent = rotatorAzimuth(heading, 0, *range,
                                                     position ? std::optional(position->azimuth) : std::nullopt);
                    if (!sent) continue;
                    REQUIRE(*sent >= range->minimum - 1e-6 && *sent <= range->maximum + 1e-6);
                    // It points where asked: the same bearing, in tenths.
                    const double apart = std::fabs(normalizedBearing(*sent) - heading);
                    REQUIRE(apart < 1e-6 || std::fabs(apart - 360) < 1e-6);
                }
            }
            if (const auto position = positionOf(*reply)) {
                REQUIRE(std::isfinite(position->azimuth));
                REQUIRE(std::isfinite(position->elevation));
            }
        }
    }
    return answers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Answers whole = takeAll(bytes, bytes.empty() ? 1 : bytes.size());
    const Answers bytewise = takeAll(bytes, 1);
    const Answers odd = takeAll(bytes, 7);
    REQUIRE(whole.codes == bytewise.codes && whole.codes == odd.codes);
    REQUIRE(whole.valueCounts == bytewise.valueCounts && whole.valueCounts == odd.valueCounts);
    REQUIRE(whole.rest == bytewise.rest && whole.rest == odd.rest);

    if (const auto endpoint = parseEndpoint(bytes)) {
        REQUIRE(endpoint->port >= 1 && endpoint->port <= 65535);
        const auto again = parseEndpoint(endpointText(*endpoint));
        REQUIRE(again && again->host == endpoint->host && again->port == endpoint->port);
    }
    (void)hamlibErrorText(whole.codes.empty() ? 0 : whole.codes.back());
    return 0;
}
