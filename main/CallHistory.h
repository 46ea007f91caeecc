#pragma once
// The prefix box's memory: the last calls and prefixes looked up there, most
// recent first, kept in the per-user data folder across restarts. Plain C++.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/Failure.h"

namespace tarvelo {

inline constexpr std::size_t kCallHistoryLength = 100;
inline constexpr const char* kCallHistoryFileName = "call-history.txt";

// The history a file holds: one entry a line (decoded; CR LF, LF and CR end
// lines), blank lines and repeats left out, at most kCallHistoryLength.
std::vector<std::string> readCallHistory(std::string_view bytes);

// The history in a file; empty when the file is missing or cannot be read.
std::vector<std::string> readCallHistoryFile(const std::string& path);

// The history with the text first: an earlier equal entry leaves its place,
// and the oldest entries beyond kCallHistoryLength go. A blank text changes
// nothing.
std::vector<std::string> rememberCall(std::vector<std::string> history, std::string_view text);

// The file's text: one entry a line, each ended by LF.
std::string callHistoryText(const std::vector<std::string>& history);

// Where the history lives: the per-user data folder.
std::string callHistoryPath();

struct SavedCallHistory {
    std::vector<std::string> history;  // the history with the text first
    Failure failure;                   // when the file could not be read or saved
};

// Puts the text first in the history file, creating it (and its folder) when
// missing. The file is read again under its folder's lock, so what another
// window remembered meanwhile is kept; the window's own history stands in for
// a missing file. A file that cannot be read is left as it is.
SavedCallHistory rememberCallInFile(const std::string& path, std::vector<std::string> history,
                                    std::string_view text);

}  // namespace tarvelo
