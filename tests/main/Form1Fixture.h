#pragma once
// A main window over a temporary program folder, with recorded services.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "common/AppContext.h"
#include "common/QtText.h"
#include "main/Form1.h"
#include "tests/main/TestFiles.h"
#include "tests/support/RecordingServices.h"

namespace tarvelo::test {

// shownLine() for comparing with window texts.
inline QString shown(const std::string& line) { return fromUtf8(shownLine(line)); }

class Form1Fixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    RecordingServices services;
    AppContext ctx{services, {}};
    std::unique_ptr<Form1> form;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        services.folder = dir.path();
    }
    void TearDown() override {
        form.reset();
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
    // Writes a file of the program folder.
    void writeFile(const char* name, const std::string& bytes) {
        QFile file(QDir(dir.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
};

}  // namespace tarvelo::test
