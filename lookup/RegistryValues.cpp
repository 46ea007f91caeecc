#include "lookup/RegistryValues.h"

#include <cstdlib>

#include "common/Files.h"
#include "common/Text.h"

namespace tarvelo {

namespace {

// Characters QSettings writes as they are: anything else it may quote or escape.
bool plainSettingsValue(std::string_view value) {
    if (value.empty()) return false;
    for (char c : value) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '.' || c == '_' || c == '-' || c == '+';
        if (!plain) return false;
    }
    return true;
}

}  // namespace

std::string userSettingsFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/Vemtu.conf";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    return std::string(home) + "/.config/Vemtu.conf";
}

std::string readUserSettings() {
    // Far more than the few values of the program's makers ever take.
    constexpr std::size_t kLimit = 1 << 20;
    const std::string path = userSettingsFile();
    return path.empty() ? std::string() : readFileBytes(path, kLimit).bytes;
}

bool registryValuesCurrent(std::string_view settingsText, const RegistryValues& values,
                           std::string_view otherExe) {
    if (!plainSettingsValue(values.path) || !plainSettingsValue(values.version) ||
        !plainSettingsValue(values.exe))
        return false;
    bool inSection = false;
    bool path = false;
    bool version = false;
    bool exe = false;
    forEachLine(settingsText, [&](std::string_view entry) {
        if (entry.starts_with('[')) {
            inSection = entry == "[Tarvelo]";
            return;
        }
        if (!inSection) return;
        if (entry.starts_with("Path=")) path = entry.substr(5) == values.path;
        else if (entry.starts_with("Version=")) version = entry.substr(8) == values.version;
        else if (entry.starts_with("EXE="))
            exe = entry.substr(4) == values.exe || (!otherExe.empty() && entry.substr(4) == otherExe);
    });
    return path && version && exe;
}

}  // namespace tarvelo
