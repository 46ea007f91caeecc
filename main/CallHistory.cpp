/*
 * Keeps a list of search texts in a text file, most recent first, with no blanks, no repeats and
 * at most kCallHistoryLength entries. readCallHistory turns file bytes into the list, rememberCall
 * moves one text to the front, and callHistoryText turns the list back into file text.
 * rememberCallInFile joins these steps under the folder's lock: it reads the file again, puts the
 * new text first and saves the result.
 */
#include "main/CallHistory.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/FailureCodes.h"
#include "common/Files.h"
#include "common/Text.h"

namespace tarvelo {

namespace {

// Far more than a hundred calls ever take.
constexpr std::size_t kLargestCallHistory = 1 << 20;

}  // namespace

std::vector<std::string> readCallHistory(std::string_view bytes) {
    std::vector<std::string> history;
    const std::string text = decodeToUtf8(bytes);
    forEachLine(text, [&](std::string_view line) {
        const std::string_view entry = trimBlanks(line);
        // Once the list is full, every later line is skipped, so a long file gives only its first
        // kCallHistoryLength distinct entries.
        if (entry.empty() || history.size() >= kCallHistoryLength) return;
        // The first occurrence wins. Because the file is stored most recent first, a repeated
        // entry keeps its newest place.
        if (std::find(history.begin(), history.end(), entry) == history.end()) history.emplace_back(entry);
    });
    return history;
}

std::vector<std::string> readCallHistoryFile(const std::string& path) {
    const FileBytes file = readFileBytes(path, kLargestCallHistory);
    // Any read failure, including a missing file or one over kLargestCallHistory bytes, gives an
    // empty history.
    return file.failure ? std::vector<std::string>() : readCallHistory(file.bytes);
}

std::vector<std::string> rememberCall(std::vector<std::string> history, std::string_view text) {
    const std::string_view entry = trimBlanks(text);
    if (entry.empty()) return history;
    // For example, with [A, B, C] and text "B", the entry is removed and then inserted at the
    // front, giving [B, A, C].
    history.erase(std::remove(history.begin(), history.end(), entry), history.end());
    history.insert(history.begin(), std::string(entry));
    if (history.size() > kCallHistoryLength) history.resize(kCallHistoryLength);
    return history;
}

std::string callHistoryText(const std::vector<std::string>& history) {
    std::string text;
    for (const std::string& entry : history) (text += entry) += '\n';
    return text;
}

std::string callHistoryPath() { return userDataFolder() + "/" + kCallHistoryFileName; }

SavedCallHistory rememberCallInFile(const std::string& path, std::vector<std::string> history,
                                    std::string_view text) {
    std::error_code ignored;
    // The error code is thrown away, so a folder that cannot be made does not stop the lock and
    // save steps below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    const FolderLock lock = FolderLock::forFile(path);
    // The history that is returned still gains the text, but the file is not touched.
    if (lock.failure()) return {rememberCall(std::move(history), text), lock.failure()};
    const FileBytes file = readFileBytes(path, kLargestCallHistory);
    // A readable file replaces the caller's history. A missing file keeps it, and any other read
    // failure returns without saving.
    if (!file.failure) history = readCallHistory(file.bytes);
    else if (file.failure.code != kFileNotFound) return {rememberCall(std::move(history), text), file.failure};
    history = rememberCall(std::move(history), text);
    const Failure failure = saveFile(path, callHistoryText(history));
    return {std::move(history), failure};
}

}  // namespace tarvelo
