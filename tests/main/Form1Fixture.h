#pragma once
// A main window over a temporary program folder, with recorded services.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>

#include "common/AppContext.h"
#include "common/QtText.h"
#include "main/Form1.h"
#include "tests/support/TestFiles.h"
#include "tests/support/ProgramFolder.h"

namespace tarvelo::test {

// shownLine() for comparing with window texts.
inline QString shown(const std::string& line) { return fromUtf8(shownLine(line)); }

class Form1Fixture : public ::testing::Test, public ProgramFolder {
protected:
    std::unique_ptr<Form1> form;
    // The per-user data folder (the prefix box's history) is the test's own.
    QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    Form1Fixture() { qputenv("XDG_DATA_HOME", QByteArray::fromStdString(temp.path("user-data"))); }
    ~Form1Fixture() override {
        if (savedDataHome.isEmpty()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", savedDataHome);
    }

    void TearDown() override {
        form.reset();
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
    // Writes a file of the program folder.
    void writeFile(const char* name, const std::string& bytes) {
        write(QString::fromLatin1(name), QByteArray::fromStdString(bytes));
    }
};

}  // namespace tarvelo::test
