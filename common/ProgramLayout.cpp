/*
 * Works out whether the running executable sits in an installed prefix or in one self-contained
 * folder. executableFolder reads the path from /proc/self/exe, and programLayout passes it, with a
 * real directory test, to programLayoutFor. That function tries the launcher's and the helpers'
 * sub folder in turn and needs the folder to end in one of them and the prefix to hold the data
 * folder. The injected isFolder lets the decision be made without the file system.
 */
#include "common/ProgramLayout.h"

#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "common/InstallDirs.h"

namespace tarvelo {

namespace {

// The prefix when folder is prefix + "/" + sub; empty otherwise.
std::string prefixOf(const std::string& folder, std::string_view sub) {
    // The extra one is the slash that must separate prefix and sub.
    if (sub.empty() || folder.size() < sub.size() + 1) return {};
    if (!folder.ends_with(sub) || folder[folder.size() - sub.size() - 1] != '/') return {};
    std::string prefix = folder.substr(0, folder.size() - sub.size() - 1);
    // prefixOf("/usr/local/bin", "bin") gives "/usr/local"; prefixOf("/bin", "bin") gives "/"
    // rather than the empty string, which callers read as no match.
    return prefix.empty() ? "/" : prefix;
}

std::string under(const std::string& prefix, std::string_view sub) {
    // Avoids a double slash for the root prefix: under("/", "share") is "/share".
    return (prefix == "/" ? std::string() : prefix) + "/" + std::string(sub);
}

}  // namespace

ProgramLayout programLayoutFor(const std::string& executableFolder,
                               const std::function<bool(const std::string&)>& isFolder) {
    for (const std::string_view sub :
         {std::string_view(install::kBinDir), std::string_view(install::kHelperDir)}) {
        const std::string prefix = prefixOf(executableFolder, sub);
        // A folder that only ends in the right name does not count as installed unless the data
        // folder exists under the same prefix.
        if (prefix.empty() || !isFolder(under(prefix, install::kDataDir))) continue;
        return {under(prefix, install::kDataDir), under(prefix, install::kHelperDir),
                under(prefix, install::kBinDir), true};
    }
    return {executableFolder, executableFolder, executableFolder, false};
}

std::string executableFolder() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink adds no terminator and truncates silently, so a result filling the whole buffer may
    // be cut off and is refused.
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    // An executable directly under the root gives "/" rather than an empty folder.
    return slash == 0 ? "/" : path.substr(0, slash);
}

ProgramLayout programLayout() {
    const std::string folder = executableFolder();
    if (folder.empty()) return {};
    return programLayoutFor(folder, [](const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    });
}

}  // namespace tarvelo
