#pragma once
// What the program needs from the desktop and the operating system, behind one
// small interface. QtServices is the real one; tests use a recording double
// (tests/support/RecordingServices.h) so no modal dialog ever blocks a test.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/FailureCodes.h"
#include "common/Failure.h"
#include "common/Message.h"
#include "common/ProjectInfo.h"

class QWidget;

namespace tarvelo {

enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };

struct OsVersion {
    int major = 0;
    int minor = 0;
};

// A value of the machine-wide settings store (on Windows: the registry under
// HKEY_LOCAL_MACHINE). Platforms without one have no such values.
struct MachineValue {
    enum class Type { String, Dword, Other };
    Type type = Type::String;
    QByteArray bytes;
};

class Services {
public:
    virtual ~Services() = default;

    // Modal message box. A "\r" in the text starts a new line; an empty title
    // gives the program's title. Returns the button pressed.
    virtual MsgAnswer messageBox(QWidget* parent, const QString& text, MsgIcon icon,
                                 const QString& title, MsgButtons buttons = MsgButtons::Ok) = 0;

    // Clipboard; a put replaces what the clipboard held.
    virtual void clearClipboard() = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual void setClipboardImage(const QImage& image) = 0;

    // Asks the user for a printer (or a PDF file) and prints the lines there as
    // one document. Returns 0 (also when the user cancels), or a failure code
    // when printing fails.
    virtual int printLines(const QStringList& lines) = 0;

    // Starts a program in a normal window without waiting for it. Returns 0, or
    // kFileNotFound when the program cannot be found or started.
    virtual int startProgram(const QString& program, const QStringList& arguments,
                             const QString& workingFolder) = 0;
    // The full path of a program found on the search path; empty when none.
    virtual QString findProgram(const QString& name) = 0;
    // The desktop's application for a type of file ("text/plain"), as the name
    // of its desktop entry; empty when the desktop has none.
    virtual QString desktopHandler(const QString& mimeType) = 0;
    // Asks the desktop to open an address with its default handler; the outcome
    // is not reported.
    virtual void openUrl(const QString& url) = 0;

    // Per-user store for values other programs may read (application, section,
    // key): the application's file of UserStore.h. The values of one call are
    // saved together, all or none; a value the store already holds is not
    // written again. Returns what failed, if anything.
    virtual Failure writeUserSettings(const QString& application, const QString& section,
                                      const QList<QPair<QString, QString>>& values) = 0;
    // The values written in a section before, by key.
    virtual QHash<QString, QString> readUserSettings(const QString& application, const QString& section) = 0;
    Failure writeUserSetting(const QString& application, const QString& section, const QString& key,
                             const QString& value) {
        return writeUserSettings(application, section, {{key, value}});
    }
    // The value written there before; nullopt when there is none.
    std::optional<QString> readUserSetting(const QString& application, const QString& section,
                                           const QString& key) {
        const QHash<QString, QString> values = readUserSettings(application, section);
        const auto it = values.constFind(key);
        return it == values.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    // Machine-wide value; nullopt when the key or value does not exist or cannot
    // be opened.
    virtual std::optional<MachineValue> readMachineValue(const QString& keyPath,
                                                         const QString& valueName) = 0;

    // Lets the user choose an existing file to open, starting at startPath;
    // empty when the user cancels.
    virtual QString chooseFileToOpen(QWidget* parent, const QString& title, const QString& startPath,
                                     const QString& filter) = 0;
    // Asks where to save a file (a path suggested, a filter such as "PNG (*.png)");
    // empty when the user cancels.
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& suggested,
                                 const QString& filter) = 0;

    virtual OsVersion osVersion() = 0;
    // The folder of the program's shipped files (database, settings, manual,
    // maps): the executable's own folder, or share/tarvelo when installed.
    virtual QString programFolder() = 0;
    // The folder of the program other programs start ("tarvelo"): the program
    // folder, or bin/ when installed.
    virtual QString launcherFolder() { return programFolder(); }
};

// The application whose store the maker's programs keep their values in.
inline QString makerStore() { return QString::fromLatin1(project::kMakerName); }

// Shows a message of the plain logic in a message box with an OK button.
inline void showMessage(Services& services, QWidget* parent, const Message& message) {
    // A reason may run over lines; a message box line ends with CR.
    services.messageBox(parent, QString::fromStdString(message.text).replace(QLatin1Char('\n'), QLatin1Char('\r')),
                        message.icon, QString::fromStdString(message.title));
}

}  // namespace tarvelo
