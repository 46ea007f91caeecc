#pragma once
#include "common/Services.h"

class QPrinter;

namespace tarvelo {

// Failure code of a printer that is missing or refuses the document.
inline constexpr int kPrinterError = 482;

// Prints the lines as one document on a printer that is set up but not yet
// started: the default font, one line under the other, a new page when a page is
// full. A CR LF, CR or LF inside an entry starts a new line. Returns 0 or
// kPrinterError.
int printLinesTo(QPrinter& printer, const QStringList& lines);

// The real services, on Qt and the operating system.
class QtServices final : public Services {
public:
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
    std::optional<MachineValue> readMachineValue(const QString& keyPath,
                                                 const QString& valueName) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& suggested,
                         const QString& filter) override;
    OsVersion osVersion() override;
    QString programFolder() override;
    QString launcherFolder() override;
    QString chooseFileToOpen(QWidget* parent, const QString& title, const QString& startPath,
                             const QString& filter) override;
};

}  // namespace tarvelo
