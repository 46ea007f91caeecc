#include "main/CallHistory.h"

#include <algorithm>

#include "common/Files.h"
#include "common/Text.h"

namespace tarvelo {

std::vector<std::string> readCallHistory(std::string_view bytes) {
    std::vector<std::string> history;
    const std::string text = decodeToUtf8(bytes);
    forEachLine(text, [&](std::string_view line) {
        const std::string_view entry = trimBlanks(line);
        if (entry.empty() || history.size() >= kCallHistoryLength) return;
        if (std::find(history.begin(), history.end(), entry) == history.end()) history.emplace_back(entry);
    });
    return history;
}

std::vector<std::string> rememberCall(std::vector<std::string> history, std::string_view text) {
    const std::string_view entry = trimBlanks(text);
    if (entry.empty()) return history;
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

}  // namespace tarvelo
