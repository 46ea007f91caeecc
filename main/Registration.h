#pragma once
// The values other programs read to find Tarvelo: its folder, its version and
// the program to start there (the launcher, which answers lookups quickly).
#include <QString>

#include "common/Services.h"
#include "common/Version.h"
#include "lookup/RegistryValues.h"

namespace tarvelo {

inline void writeProgramRegistration(Services& services, const QString& programFolder) {
    services.writeUserSettings(makerStore(), QString::fromLatin1(kProgramTitle),
                               {{QString::fromLatin1(kPathKey), programFolder},
                                {QString::fromLatin1(kVersionKey), QString::fromLatin1(kVersionText)},
                                {QString::fromLatin1(kExeKey), QString::fromLatin1(kLauncherName)}});
}

}  // namespace tarvelo
