#include "rotator/RotatorMotion.h"

#include <cmath>

namespace tarvelo {

MotionWatch::MotionWatch(double azimuthSent, Clock::time_point sentAt) : target_(azimuthSent), since_(sentAt) {}

MotionWatch::State MotionWatch::feed(double reading, Clock::time_point at) {
    if (std::fabs(reading - target_) <= kArrivedDegrees) return State::Arrived;
    if (!still_ || std::fabs(reading - *still_) >= kStillDegrees) {
        // The first reading may be taken before the rotator has started: the
        // time counts from the command.
        if (still_) since_ = at;
        still_ = reading;
        return State::Moving;
    }
    return at - since_ >= kStillTime ? State::NotMoving : State::Moving;
}

}  // namespace tarvelo
