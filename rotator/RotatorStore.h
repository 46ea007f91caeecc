#pragma once
// The rotator settings in the per-user store.
#include "common/Services.h"
#include "rotator/RotatorSettings.h"

namespace tarvelo {

// What the store holds; a value missing or unreadable there keeps its default.
RotatorSettings loadRotatorSettings(Services& services);
void saveRotatorSettings(Services& services, const RotatorSettings& settings);

}  // namespace tarvelo
