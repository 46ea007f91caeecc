#pragma once
#include "common/Services.h"

namespace tarvelo {

// The real services, on Qt and the operating system.
class QtServices final : public Services {
public:
    MsgAnswer messageBox(QWidget* parent, const QString& text, MsgIcon icon,
                         const QString& title, MsgButtons buttons) override;
    void clearClipboard() override;
    void setClipboardText(const QString& text) override;
    void setClipboardImage(const QImage& image) override;
    int printLines(const QStringList& lines) override;
    int startProgram(const QString& program, const QStringList& arguments,
                     const QString& workingFolder) override;
    QString findProgram(const QString& name) override;
    void openUrl(const QString& url) override;
    void writeUserSetting(const QString& application, const QString& section,
                          const QString& key, const QString& value) override;
    std::optional<MachineValue> readMachineValue(const QString& keyPath,
                                                 const QString& valueName) override;
    OsVersion osVersion() override;
    QString programFolder() override;
};

}  // namespace tarvelo
