#pragma once
// A temporary program folder with recording services, for the accessory windows.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "common/AppContext.h"
#include "tests/support/RecordingServices.h"

namespace tarvelo::test {

struct AccessoriesFolder {
    AccessoriesFolder();

    QString path(const QString& name) const;
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;
    bool exists(const QString& name) const;

    QTemporaryDir dir;
    RecordingServices services;
    AppContext ctx{services, {}};
};

// Runs the deletions that closed windows asked for.
void deleteClosedWindows();

}  // namespace tarvelo::test
