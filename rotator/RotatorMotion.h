#pragma once
// Watches a turn through the rotator's readings: it has arrived when a reading
// is near the azimuth sent, and it does not move when the readings stay the same
// for a while before that. Plain C++.
#include <chrono>
#include <optional>

namespace tarvelo {

class MotionWatch {
public:
    using Clock = std::chrono::steady_clock;
    // Readings within this of the azimuth sent count as arrived (rotators read
    // in whole degrees or coarser).
    static constexpr double kArrivedDegrees = 1.5;
    // Readings that change by less than this are the same.
    static constexpr double kStillDegrees = 0.2;
    // No change for this long: the rotator does not move.
    static constexpr std::chrono::milliseconds kStillTime{3000};

    enum class State { Moving, Arrived, NotMoving };

    MotionWatch(double azimuthSent, Clock::time_point sentAt);
    State feed(double reading, Clock::time_point at);

private:
    double target_;
    Clock::time_point since_;         // when the last change was seen (or the command sent)
    std::optional<double> still_;     // the reading the rotator has kept since then
};

}  // namespace tarvelo
