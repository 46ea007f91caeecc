#include "lookup/RegistryValues.h"

#include <cstdlib>
#include <optional>

#include "common/Files.h"
#include "common/ProjectInfo.h"
#include "common/Text.h"
#include "common/Version.h"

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
    const std::string name = std::string(project::kMakerName) + ".conf";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/" + name;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    return std::string(home) + "/.config/" + name;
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
    const std::string section = std::string("[") + kProgramTitle + "]";
    // The value of "key=value" when the entry holds that key.
    const auto valueOf = [](std::string_view entry,
                            std::string_view key) -> std::optional<std::string_view> {
        if (entry.size() <= key.size() || !entry.starts_with(key) || entry[key.size()] != '=')
            return std::nullopt;
        return entry.substr(key.size() + 1);
    };
    bool inSection = false;
    bool path = false;
    bool version = false;
    bool exe = false;
    forEachLine(settingsText, [&](std::string_view entry) {
        if (entry.starts_with('[')) {
            inSection = entry == section;
            return;
        }
        if (!inSection) return;
        if (const auto value = valueOf(entry, kPathKey)) path = *value == values.path;
        else if (const auto value = valueOf(entry, kVersionKey)) version = *value == values.version;
        else if (const auto value = valueOf(entry, kExeKey))
            exe = *value == values.exe || (!otherExe.empty() && *value == otherExe);
    });
    return path && version && exe;
}

}  // namespace tarvelo
