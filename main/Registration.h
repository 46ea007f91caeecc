#pragma once
// The values other programs read to find Tarvelo: its folder, its version and
// the program to start there (the launcher, which answers lookups quickly).
#include <QString>

#include "common/ProjectInfo.h"
#include "common/Services.h"
#include "common/Version.h"
#include "lookup/RegistryValues.h"

namespace tarvelo {

inline void writeProgramRegistration(Services& services, const QString& programFolder) {
    const QString application = QString::fromLatin1(project::kMakerName);
    const QString section = QString::fromLatin1(kProgramTitle);
    services.writeUserSetting(application, section, QString::fromLatin1(kPathKey), programFolder);
    services.writeUserSetting(application, section, QString::fromLatin1(kVersionKey),
                              QString::fromLatin1(kVersionText));
    services.writeUserSetting(application, section, QString::fromLatin1(kExeKey),
                              QString::fromLatin1(kLauncherName));
}

}  // namespace tarvelo
