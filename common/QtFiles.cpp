/*
 * Bridges the byte-string paths of the file layer and QString through the toolkit's file-name
 * encoding, and roots the program's file locations in the services' program folder.
 */
#include "common/QtFiles.h"

#include <QDir>
#include <QFile>

#include "common/QtText.h"
#include "common/Services.h"

namespace tarvelo {

QString qtPath(const std::string& path) { return QFile::decodeName(path.c_str()); }

std::string systemPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

FileLocations programFiles(Services& services) {
    return FileLocations::forUser(systemPath(services.programFolder()));
}

QString failureText(const std::string& path, const Failure& failure) {
    // The "\r" is the line break that message boxes turn into a real line end.
    return QDir::toNativeSeparators(qtPath(path)) + QStringLiteral("\r") + fromUtf8(failure.reason);
}

}  // namespace tarvelo
