/*
 * Answers each service call from values the test set up and appends the call to public lists for
 * the test to check. It never opens a message box, touches the clipboard or printer, or starts a
 * program. User settings live in one flat hash keyed "application/section/key". A write followed
 * by a read of the same section gives the values back.
 */
#include "tests/support/RecordingServices.h"

namespace tarvelo::test {

// A box with only an Ok button answers Ok without using up a scripted answer. Any other box takes
// the next queued answer, or yesNoDefault once the queue is empty.
MsgAnswer RecordingServices::messageBox(QWidget*, const QString& text, MsgIcon icon,
                                        const QString& title, MsgButtons buttons) {
    messages.append({text, icon, title, buttons});
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    if (answers.empty()) return yesNoDefault;
    MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
}

// Each clipboard setter also clears the other kind of content, so text and image are never held
// together.
void RecordingServices::clearClipboard() {
    ++clipboardClears;
    clipboardHasText = false;
    clipboardText.clear();
    clipboardImage = QImage();
}

void RecordingServices::setClipboardText(const QString& text) {
    clipboardHasText = true;
    clipboardText = text;
    clipboardImage = QImage();
}

void RecordingServices::setClipboardImage(const QImage& image) {
    clipboardHasText = false;
    clipboardText.clear();
    clipboardImage = image;
}

// A failing printResult leaves printed untouched, so a test sees only documents that were reported
// as printed.
int RecordingServices::printLines(const QStringList& lines) {
    if (printResult == 0) printed.append(lines);
    return printResult;
}

int RecordingServices::startProgram(const QString& program, const QStringList& arguments,
                                    const QString& workingFolder) {
    started.append({program, arguments, workingFolder});
    // A program the test did not script gets 0.
    return startResults.value(program, 0);
}

QString RecordingServices::desktopHandler(const QString& mimeType) {
    return desktopHandlers.value(mimeType);
}

QString RecordingServices::findProgram(const QString& name) { return programsOnPath.value(name); }

void RecordingServices::openUrl(const QString& url) { openedUrls.append(url); }

// Writing a key again overwrites its value but appends it to userSettingOrder once more, so the
// order can list a key twice. The Failure returned is always empty.
Failure RecordingServices::writeUserSettings(const QString& application, const QString& section,
                                             const QList<QPair<QString, QString>>& values) {
    for (const auto& [key, value] : values) {
        const QString k = application + '/' + section + '/' + key;
        userSettings.insert(k, value);
        userSettingOrder.append(k);
    }
    return {};
}

// The prefix ends with a slash, so section "a" does not pick up keys of section "ab". The keys
// returned have the prefix stripped.
QHash<QString, QString> RecordingServices::readUserSettings(const QString& application, const QString& section) {
    const QString prefix = application + '/' + section + '/';
    QHash<QString, QString> values;
    for (auto it = userSettings.constBegin(); it != userSettings.constEnd(); ++it)
        if (it.key().startsWith(prefix)) values.insert(it.key().mid(prefix.size()), it.value());
    return values;
}

QString RecordingServices::saveFileName(QWidget*, const QString& title, const QString& suggested,
                                        const QString&) {
    saveQuestions.append(title);
    saveSuggestions.append(suggested);
    return saveAnswer;
}

// The lookup key joins path and value name with '|', the same form as machineValues.
std::optional<MachineValue> RecordingServices::readMachineValue(const QString& keyPath,
                                                                const QString& valueName) {
    auto it = machineValues.constFind(keyPath + '|' + valueName);
    if (it == machineValues.constEnd()) return std::nullopt;
    return *it;
}

OsVersion RecordingServices::osVersion() { return version; }

QString RecordingServices::programFolder() { return folder; }

// Gives chosenFile, or an empty string when the test set none.
QString RecordingServices::chooseFileToOpen(QWidget*, const QString&, const QString& startPath,
                                            const QString&) {
    fileChooserStarts << startPath;
    return chosenFile;
}

}  // namespace tarvelo::test
