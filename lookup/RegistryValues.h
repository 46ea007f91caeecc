#pragma once
// The values other programs read to find Tarvelo (its folder, its version and
// the program to start there), as the launcher checks them without the window
// toolkit: when they are current, a hidden lookup needs no window program. The
// window program writes them (Registration.h). Plain C++.
#include <string>
#include <string_view>

#include "common/UserStore.h"

namespace tarvelo {

// File name of the program users and other programs start: the launcher.
inline constexpr const char* kLauncherName = "tarvelo";

// The names in the per-user store (UserStore.h), written down once for the
// window program, which writes the values, and the launcher, which reads them
// here: the maker's store (project::kMakerName), the section named after the
// program (kProgramTitle) and its three keys.
inline constexpr const char* kPathKey = "Path";
inline constexpr const char* kVersionKey = "Version";
inline constexpr const char* kExeKey = "EXE";

struct RegistryValues {
    std::string path;
    std::string version;  // "3.1.1"
    std::string exe;
};

// The maker's per-user store, as it is now (empty when it cannot be read).
UserStore readUserStore();

// True when the store already holds these values in the program's section
// (EXE naming either program name), so nothing needs writing.
bool registryValuesCurrent(const UserStore& store, const RegistryValues& values,
                           std::string_view otherExe);

}  // namespace tarvelo
