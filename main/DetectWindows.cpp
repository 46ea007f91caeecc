#include "main/DetectWindows.h"

#include <array>

namespace tarvelo {

namespace {

struct VersionClass {
    std::string_view begins;
    std::int16_t editorKind;
};

// The older systems came with a word processor as the usual text tool; the
// later ones with a plain-text editor.
constexpr std::array<VersionClass, 5> kVersionClasses{{
    {"4.0", 2},
    {"4.1", 2},
    {"4.9", 1},
    {"5.0", 1},
    {"5.1", 1},
}};

constexpr std::int16_t kDefaultEditorKind = 1;

}  // namespace

std::string OsVersionText(int major, int minor) {
    return std::to_string(major) + '.' + std::to_string(minor);
}

std::int16_t EditorKindForVersion(std::string_view versionText) {
    for (const VersionClass& c : kVersionClasses)
        if (versionText.starts_with(c.begins)) return c.editorKind;
    return kDefaultEditorKind;
}

}  // namespace tarvelo
