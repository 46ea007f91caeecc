/*
 * Carries out the ProgramFolder fixture over its temporary folder: paths are built inside it, and
 * files there are written, read and checked. The constructor points the recording services at the
 * folder, so code that asks for the program folder gets this one.
 */
#include "tests/support/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tarvelo::test {

// RecordingServices::programFolder returns this field, so lookups of program files land in the
// temporary folder.
ProgramFolder::ProgramFolder() { services.folder = path(); }

// decodeName turns the filesystem path's bytes into a QString with the local 8-bit file name
// encoding.
QString ProgramFolder::path() const { return QFile::decodeName(temp.root().c_str()); }

QString ProgramFolder::path(const QString& name) const { return QDir(path()).filePath(name); }

// A failed ASSERT here only returns from this function, but the test is still marked failed.
// Truncate replaces a file that is already there.
void ProgramFolder::write(const QString& name, const QByteArray& bytes) const {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << name.toStdString();
}

// A missing file and an empty file both give an empty array.
QByteArray ProgramFolder::read(const QString& name) const {
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool ProgramFolder::exists(const QString& name) const { return QFile::exists(path(name)); }

}  // namespace tarvelo::test
