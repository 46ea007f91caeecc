#pragma once
// A temporary program folder with recording services: the fixture of the
// window tests. The services find the program's files in the folder.
#include <QByteArray>
#include <QString>

#include "common/AppContext.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/TempFolder.h"

namespace tarvelo::test {

struct ProgramFolder {
    ProgramFolder();

    // The folder, and a name in it.
    QString path() const;
    QString path(const QString& name) const;
    void write(const QString& name, const QByteArray& bytes) const;
    // The file's bytes; empty when it cannot be read.
    QByteArray read(const QString& name) const;
    bool exists(const QString& name) const;

    TempFolder temp;
    RecordingServices services;
    AppContext ctx{services, {}};
};

}  // namespace tarvelo::test
