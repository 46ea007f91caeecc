/*
 * Starts a system-information program by trying three sources in turn: a program path stored as a
 * machine value, a folder stored as another machine value, and a list of desktop programs looked
 * up on the search path. GetKeyValue turns a raw machine value into text for these lookups.
 * StartSysInfo tells the user when no program could be started. A value that is present but holds
 * no bytes ends the search at once.
 */
#include "accessories/SysInfo.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "common/QtText.h"
#include "common/Version.h"

namespace tarvelo {

namespace {

const QString kInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

bool start(Services& services, const QString& program) {
    // Success is a zero result from startProgram; an empty name is never started.
    return !program.isEmpty() && services.startProgram(program, {}, {}) == 0;
}

// False when no program could be started.
bool startSystemInformation(Services& services) {
    KeyValue value = GetKeyValue(services, kInfoKey, QStringLiteral("PATH"));
    if (value.status == KeyValue::Status::Failed) return false;
    // A stored path is the only one tried: if it does not start, the later steps are not tried.
    if (value.status == KeyValue::Status::Read) return start(services, value.text);

    value = GetKeyValue(services, kLocationKey, QStringLiteral("MSINFO"));
    if (value.status == KeyValue::Status::Failed) return false;
    if (value.status == KeyValue::Status::Read) {
        const QString program = value.text + QDir::separator() + QStringLiteral("MSINFO32.EXE");
        // The file must exist before it is started; if either check fails, the search ends here.
        return QFileInfo(program).isFile() && start(services, program);
    }

    // A machine without these values: a system-information program of the desktop.
    for (const QString& name : systemInformationPrograms()) {
        // The first desktop program that starts ends the loop.
        if (start(services, services.findProgram(name))) return true;
    }
    return false;
}

}  // namespace

KeyValue GetKeyValue(Services& services, const QString& keyPath, const QString& valueName) {
    const std::optional<MachineValue> value = services.readMachineValue(keyPath, valueName);
    // An absent value, or one over the limit, gives NotRead, the default of KeyValue.
    if (!value || value->bytes.size() > kMachineValueLimit) return {};
    QByteArray bytes = value->bytes;
    if (bytes.isEmpty()) return {KeyValue::Status::Failed, {}};
    // Only one trailing zero is dropped, the string terminator.
    if (bytes.endsWith('\0')) bytes.chop(1);

    switch (value->type) {
        case MachineValue::Type::String:
            return {KeyValue::Status::Read,
                    fromUtf8(decodeToUtf8(std::string_view(bytes.constData(), bytes.size())))};
        case MachineValue::Type::Dword:
            // Stored lowest byte first; written highest first.
            std::reverse(bytes.begin(), bytes.end());
            return {KeyValue::Status::Read,
                    QStringLiteral("&h") + QString::fromLatin1(bytes.toHex().toUpper())};
        case MachineValue::Type::Other: break;
    }
    return {KeyValue::Status::Read, {}};
}

QStringList systemInformationPrograms() {
    return {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
            QStringLiteral("cpu-x"), QStringLiteral("lshw-gtk")};
}

void StartSysInfo(Services& services, QWidget* parent) {
    if (startSystemInformation(services)) return;
    services.messageBox(parent, QStringLiteral("System Information Is Unavailable At This Time"),
                        MsgIcon::None, QString::fromUtf8(kProgramTitle));
}

}  // namespace tarvelo
