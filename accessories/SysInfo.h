#pragma once
// Finding and starting the system-information program.
#include <QString>
#include <QStringList>

#include "common/Services.h"

class QWidget;

namespace tarvelo {

// Machine values larger than this are not read.
inline constexpr int kMachineValueLimit = 1024;

struct KeyValue {
    enum class Status {
        NotRead,  // no such key or value, or larger than kMachineValueLimit
        Read,     // text holds the value
        Failed,   // the value holds no bytes at all
    };
    Status status = Status::NotRead;
    QString text;
};

// Reads a machine value (under the machine root; the only root this program
// reads). A trailing zero byte (the end of a string) is dropped. A string
// gives its characters (UTF-8 when valid, else Windows-1252); a 32-bit number
// gives "&h" and two hexadecimal digits per byte, last byte first; any other
// type an empty text.
KeyValue GetKeyValue(Services& services, const QString& keyPath, const QString& valueName);

// Programs looked for on the search path when the machine names no
// system-information program, in this order.
QStringList systemInformationPrograms();

// Starts the system-information program, or shows "System Information Is
// Unavailable At This Time".
void StartSysInfo(Services& services, QWidget* parent);

}  // namespace tarvelo
