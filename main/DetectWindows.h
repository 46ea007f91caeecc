#pragma once
// Which built-in external editor is the default, from the system version.
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvelo {

// "major.minor" in plain decimal, e.g. "4.10".
std::string OsVersionText(int major, int minor);

// 2 (a word processor that can save plain text) for versions whose text begins
// with "4.0" or "4.1", else 1 (a plain-text editor).
std::int16_t EditorKindForVersion(std::string_view versionText);

}  // namespace tarvelo
