/*
 * Gives each test its own temporary folder. The constructor points the services' folder at it, and
 * the helpers build paths inside it and write, read or check files there.
 */
#include "tests/accessories/AccessoriesFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <gtest/gtest.h>

namespace tarvelo::test {

AccessoriesFolder::AccessoriesFolder() {
    EXPECT_TRUE(dir.isValid());
    services.folder = dir.path();
}

QString AccessoriesFolder::path(const QString& name) const { return QDir(dir.path()).filePath(name); }

void AccessoriesFolder::write(const QString& name, const QByteArray& bytes) const {
    QFile file(path(name));
    // ASSERT in a void method only returns from this method, so the caller goes on after a failed
    // open or write.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray AccessoriesFolder::read(const QString& name) const {
    QFile file(path(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

bool AccessoriesFolder::exists(const QString& name) const { return QFile::exists(path(name)); }

void deleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace tarvelo::test
