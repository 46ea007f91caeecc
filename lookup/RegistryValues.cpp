/*
 * Reads the maker's per-user store and checks the program's section against the path, version and
 * program name the launcher expects.
 */
#include "lookup/RegistryValues.h"

#include "common/ProjectInfo.h"
#include "common/Version.h"

namespace tarvelo {

UserStore readUserStore() { return readUserStoreFile(userStoreFile(project::kMakerName)); }

bool registryValuesCurrent(const UserStore& store, const RegistryValues& values,
                           std::string_view otherExe) {
    const auto read = [&](const char* key) { return store.value(kProgramTitle, key); };
    const auto exe = read(kExeKey);
    // A missing Path or Version never compares equal; EXE may match otherExe only when otherExe is
    // not empty.
    return read(kPathKey) == values.path && read(kVersionKey) == values.version && exe &&
           (*exe == values.exe || (!otherExe.empty() && *exe == otherExe));
}

}  // namespace tarvelo
