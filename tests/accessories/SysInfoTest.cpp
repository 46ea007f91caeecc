// Reading machine values and starting the system-information program.
#include "accessories/SysInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "tests/support/RecordingServices.h"
#include "tests/support/ProgramFolder.h"

namespace tarvelo {
namespace {

using test::RecordingServices;

// A value is found under key + "|" + value name in the services' machineValues map, matching how
// the tests below insert them.
const QString kInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
// The exact text of the one message shown when nothing could be started.
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

MachineValue stringValue(const QByteArray& bytes) { return {MachineValue::Type::String, bytes}; }

// One raw value, with the status and text GetKeyValue must turn it into.
struct KeyValueCase {
    const char* name;
    MachineValue value;
    KeyValue::Status status;
    QString text;
};

class GetKeyValueTest : public ::testing::TestWithParam<KeyValueCase> {};

TEST_P(GetKeyValueTest, TextOfTheValue) {
    RecordingServices services;
    // Only this key and name are present, so the lookup reads exactly the case's value.
    services.machineValues.insert(QStringLiteral("Key|Name"), GetParam().value);
    const KeyValue value = GetKeyValue(services, QStringLiteral("Key"), QStringLiteral("Name"));
    EXPECT_EQ(value.status, GetParam().status);
    EXPECT_EQ(value.text, GetParam().text);
}

// One trailing zero byte is dropped, not all, so "ab\0\0" gives "ab\0". A zero-length value fails,
// while a lone zero byte reads as empty text. 1024 bytes are read, but 1025 are not. For a Dword,
// one trailing zero byte is dropped and the rest are shown in hex, last first: 34 12 00 00 becomes
// 34 12 00, shown as &h001234. Windows-1252 bytes are decoded, so "caf\xE9" gives café.
INSTANTIATE_TEST_SUITE_P(
    Values, GetKeyValueTest,
    ::testing::Values(KeyValueCase{"StringWithItsZeroByte", stringValue(QByteArray("C:\\x.exe", 9)),
                                   KeyValue::Status::Read, QStringLiteral("C:\\x.exe")},
                      KeyValueCase{"StringWithoutZeroByte", stringValue("C:\\x.exe"),
                                   KeyValue::Status::Read, QStringLiteral("C:\\x.exe")},
                      KeyValueCase{"OnlyOneZeroByteDropped", stringValue(QByteArray("ab\0\0", 4)),
                                   KeyValue::Status::Read, QString::fromUtf16(u"ab\0", 3)},
                      KeyValueCase{"OnlyAZeroByte", stringValue(QByteArray(1, '\0')),
                                   KeyValue::Status::Read, QString()},
                      KeyValueCase{"Windows1252String", stringValue("caf\xE9"), KeyValue::Status::Read,
                                   QStringLiteral(u"café")},
                      KeyValueCase{"NoBytesAtAllIsAFailure", stringValue(QByteArray()),
                                   KeyValue::Status::Failed, QString()},
                      KeyValueCase{"ExactlyTheLimit", stringValue(QByteArray(1024, 'a')),
                                   KeyValue::Status::Read, QString(1024, u'a')},
                      KeyValueCase{"LargerThanTheLimit", stringValue(QByteArray(1025, 'a')),
                                   KeyValue::Status::NotRead, QString()},
                      KeyValueCase{"DwordLastByteFirst",
                                   {MachineValue::Type::Dword, QByteArray("\x01\x02\x03\x04")},
                                   KeyValue::Status::Read,
                                   QStringLiteral("&h04030201")},
                      KeyValueCase{"DwordTrailingZeroDropped",
                                   {MachineValue::Type::Dword, QByteArray("\x34\x12\x00\x00", 4)},
                                   KeyValue::Status::Read,
                                   QStringLiteral("&h001234")},
                      KeyValueCase{"OtherTypeGivesEmptyText",
                                   {MachineValue::Type::Other, QByteArray("\x01\x02")},
                                   KeyValue::Status::Read,
                                   QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// A value missing from the map is NotRead, unlike a zero-length one, which is Failed.
TEST(GetKeyValue, MissingValueIsNotRead) {
    RecordingServices services;
    const KeyValue value = GetKeyValue(services, kInfoKey, QStringLiteral("PATH"));
    EXPECT_EQ(value.status, KeyValue::Status::NotRead);
    EXPECT_TRUE(value.text.isEmpty());
}

// Each test gets its own services, separate from the folder's, and a temporary folder to hold a
// copied program file.
class StartSysInfoTest : public ::testing::Test {
protected:
    // No parent window is passed; messages and starts are recorded in services.
    void run() { StartSysInfo(services, nullptr); }
    void expectUnavailable() {
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages.at(0).text, kUnavailable);
        EXPECT_EQ(services.messages.at(0).icon, MsgIcon::None);
        EXPECT_EQ(services.messages.at(0).title, QStringLiteral("Tarvelo"));
        EXPECT_EQ(services.messages.at(0).buttons, MsgButtons::Ok);
    }
    QStringList startedPrograms() const {
        QStringList programs;
        for (const auto& start : services.started) programs << start.program;
        return programs;
    }

    RecordingServices services;
    test::ProgramFolder folder;
};

TEST_F(StartSysInfoTest, PathValueStartsThatProgramWithoutLookingAtTheFolder) {
    services.machineValues.insert(kInfoKey + "|PATH", stringValue(QByteArray("C:\\Info\\info.exe", 17)));
    // A folder value that would name another program is not looked at.
    QFile::copy(QCoreApplication::applicationFilePath(), folder.path("MSINFO32.EXE"));
    services.machineValues.insert(kLocationKey + "|MSINFO", stringValue(folder.path().toUtf8()));
    run();
    // The PATH value wins: its one trailing zero is dropped, and the program starts with no
    // arguments.
    EXPECT_EQ(startedPrograms(), QStringList{"C:\\Info\\info.exe"});
    EXPECT_TRUE(services.started.at(0).arguments.isEmpty());
    EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(StartSysInfoTest, FolderValueWithTheProgramInIt) {
    const QString program = folder.path("MSINFO32.EXE");
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), program));
    // The folder value, with its zero byte dropped, is joined with MSINFO32.EXE, and the file
    // there is started.
    services.machineValues.insert(kLocationKey + "|MSINFO", stringValue(folder.path().toUtf8() + '\0'));
    run();
    EXPECT_EQ(startedPrograms(), QStringList{program});
    EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(StartSysInfoTest, FolderValueWithoutTheProgram) {
    services.machineValues.insert(kLocationKey + "|MSINFO", stringValue(folder.path().toUtf8()));
    // An installed program on the search path is not tried once a folder value is present.
    services.programsOnPath.insert("hardinfo", "/usr/bin/hardinfo");
    run();
    EXPECT_TRUE(services.started.isEmpty());
    expectUnavailable();
}

TEST_F(StartSysInfoTest, NumberInsteadOfAPathCannotBeStarted) {
    services.machineValues.insert(kInfoKey + "|PATH",
                                  {MachineValue::Type::Dword, QByteArray("\x10\0\0\0", 4)});
    // The Dword becomes the text &h000010, which is tried as a program name and fails.
    services.startResults.insert("&h000010", kFileNotFound);
    run();
    EXPECT_EQ(startedPrograms(), QStringList{"&h000010"});
    expectUnavailable();
}

TEST_F(StartSysInfoTest, OtherTypeGivesNothingToStart) {
    // Values of other types read as empty text, so there is no program to start.
    services.machineValues.insert(kInfoKey + "|PATH", {MachineValue::Type::Other, QByteArray("x")});
    run();
    EXPECT_TRUE(services.started.isEmpty());
    expectUnavailable();
}

TEST_F(StartSysInfoTest, EmptyPathValueIsAnErrorEvenWithAFolderValue) {
    // An empty PATH value is a failed read, which gives the message at once without trying the
    // folder value.
    services.machineValues.insert(kInfoKey + "|PATH", stringValue(QByteArray()));
    QFile::copy(QCoreApplication::applicationFilePath(), folder.path("MSINFO32.EXE"));
    services.machineValues.insert(kLocationKey + "|MSINFO", stringValue(folder.path().toUtf8()));
    run();
    EXPECT_TRUE(services.started.isEmpty());
    expectUnavailable();
}

TEST_F(StartSysInfoTest, PathProgramThatCannotStart) {
    services.machineValues.insert(kInfoKey + "|PATH", stringValue("C:\\gone.exe"));
    // startResults makes this start return kFileNotFound, so the message follows.
    services.startResults.insert("C:\\gone.exe", kFileNotFound);
    run();
    expectUnavailable();
}

TEST_F(StartSysInfoTest, NeitherValueNorProgram) {
    run();
    EXPECT_TRUE(services.started.isEmpty());
    expectUnavailable();
}

TEST_F(StartSysInfoTest, NeitherValueStartsAnInstalledSystemInformationProgram) {
    services.programsOnPath.insert("kinfocenter", "/usr/bin/kinfocenter");
    services.programsOnPath.insert("hardinfo", "/usr/bin/hardinfo");
    run();
    // With neither value, installed programs are tried in a fixed order. hardinfo comes before
    // kinfocenter, and the first one that starts ends the search.
    EXPECT_EQ(startedPrograms(), QStringList{"/usr/bin/hardinfo"});
    EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(StartSysInfoTest, NextProgramWhenOneWillNotStart) {
    services.programsOnPath.insert("hardinfo", "/usr/bin/hardinfo");
    services.programsOnPath.insert("cpu-x", "/usr/bin/cpu-x");
    services.startResults.insert("/usr/bin/hardinfo", kFileNotFound);
    run();
    EXPECT_EQ(startedPrograms(), (QStringList{"/usr/bin/hardinfo", "/usr/bin/cpu-x"}));
    EXPECT_TRUE(services.messages.isEmpty());

    // The start list is cleared, but startResults keeps hardinfo's failure, so both programs fail
    // and the message is shown.
    services.started.clear();
    services.startResults.insert("/usr/bin/cpu-x", kFileNotFound);
    run();
    EXPECT_EQ(services.started.size(), 2);
    expectUnavailable();
}

}  // namespace
}  // namespace tarvelo
