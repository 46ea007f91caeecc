#pragma once
// A test double of the services: records every call and answers as scripted.
// Message boxes never open; a test asserts their exact text, icon and title.
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>

#include "common/Services.h"

namespace tarvelo::test {

struct RecordedMessage {
    QString text;
    MsgIcon icon;
    QString title;  // as passed by the caller (empty means the program's title)
    MsgButtons buttons;
};

struct RecordedStart {
    QString program;
    QStringList arguments;
    QString workingFolder;
};

class RecordingServices : public Services {
public:
    // --- what the test sets up -------------------------------------------------
    // Answers for Yes/No message boxes, used in order; when empty, yesNoDefault.
    std::deque<MsgAnswer> answers;
    MsgAnswer yesNoDefault = MsgAnswer::Yes;
    int printResult = 0;                         // 0 or the failure code to report
    QHash<QString, int> startResults;            // program -> result (default 0)
    QHash<QString, QString> programsOnPath;      // name -> full path
    QHash<QString, QString> desktopHandlers;     // mime type -> desktop entry
    QHash<QString, MachineValue> machineValues;  // "keyPath|valueName" -> value
    OsVersion version{6, 1};
    QString folder;      // program folder
    QString chosenFile;  // what the file chooser answers
    QString saveAnswer;  // the path chosen to save to; empty cancels

    // --- what the code under test did -----------------------------------------
    QList<RecordedMessage> messages;
    int clipboardClears = 0;
    bool clipboardHasText = false;
    QString clipboardText;
    QImage clipboardImage;
    QList<QStringList> printed;  // one entry per document
    QList<RecordedStart> started;
    QStringList openedUrls;
    QHash<QString, QString> userSettings;  // "application/section/key" -> value
    QStringList userSettingOrder;          // keys in the order written
    QStringList fileChooserStarts;         // the start path of each file chooser
    QStringList saveQuestions;             // titles of the save questions asked
    QStringList saveSuggestions;           // the path each save question suggested

    MsgAnswer messageBox(QWidget* parent, const QString& text, MsgIcon icon, const QString& title,
                         MsgButtons buttons) override;
    void clearClipboard() override;
    void setClipboardText(const QString& text) override;
    void setClipboardImage(const QImage& image) override;
    int printLines(const QStringList& lines) override;
    int startProgram(const QString& program, const QStringList& arguments,
                     const QString& workingFolder) override;
    QString findProgram(const QString& name) override;
    QString desktopHandler(const QString& mimeType) override;
    void openUrl(const QString& url) override;
    Failure writeUserSettings(const QString& application, const QString& section,
                              const QList<QPair<QString, QString>>& values) override;
    QHash<QString, QString> readUserSettings(const QString& application, const QString& section) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& suggested,
                         const QString& filter) override;
    std::optional<MachineValue> readMachineValue(const QString& keyPath,
                                                 const QString& valueName) override;
    OsVersion osVersion() override;
    QString programFolder() override;
    QString chooseFileToOpen(QWidget* parent, const QString& title, const QString& startPath,
                             const QString& filter) override;
};

}  // namespace tarvelo::test
