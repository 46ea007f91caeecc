// The real program answering a hidden lookup, as another program uses it: it is
// started, it ends, and then a separate program reads the clipboard. Needs the X
// server that the test run provides; skipped without one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "tests/main/TestFiles.h"

namespace {

using tarvelo::test::record;

const std::string kPa = record("PA", "PA", "14", "NETHERLANDS");
const std::string kDl = record("DL", "DL", "14", "FEDERAL REPUBLIC OF GERMANY");
const std::string kOh = record("OH0", "OH0", "15", "ÅLAND ISLANDS");
const std::string kSp = record("SP", "SP", "15", "ŁÓDŹ");

QByteArray shown(const std::string& line) {
    return QByteArray::fromStdString(tarvelo::test::shownLine(line));
}

struct Finished {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class HiddenLookup : public ::testing::Test {
protected:
    QTemporaryDir program;  // a program folder of its own, with a known database
    QTemporaryDir config;   // the per-user settings of this test only
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "no X display";
        if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
            GTEST_SKIP() << "xclip is not installed";
        ASSERT_TRUE(program.isValid() && config.isValid());
        const QDir built(QStringLiteral(TARVELO_PROGRAM_DIR));
        for (const char* name : {"tarvelo", "tarvelo-window", "tarvelo-clipboard"}) {
            const QString target = program.filePath(QString::fromLatin1(name));
            ASSERT_TRUE(QFile::copy(built.filePath(QString::fromLatin1(name)), target)) << name;
        }
        writeDatabase(kDl + "\r\n" + kPa + "\r\n" + kOh + "\r\n" + kSp + "\r\n");
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    }

    void writeDatabase(const std::string& bytes) {
        QFile file(program.filePath(QStringLiteral("country.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    // Runs the program with these arguments and waits until it has ended.
    Finished tarvelo(const QStringList& arguments, bool withDisplay = true) {
        QProcessEnvironment env = environment;
        if (!withDisplay) env.remove(QStringLiteral("DISPLAY"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program.filePath(QStringLiteral("tarvelo")), arguments);
        Finished run;
        if (!process.waitForFinished(20000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the lookup did not end";
            return run;
        }
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = process.readAllStandardOutput();
        run.err = process.readAllStandardError();
        return run;
    }

    // The clipboard as another program reads it.
    static QByteArray clipboard(const char* target = "UTF8_STRING") {
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                              QStringLiteral("clipboard"), QStringLiteral("-t"),
                                              QString::fromLatin1(target)});
        if (!xclip.waitForFinished(10000)) {
            xclip.kill();
            xclip.waitForFinished();
            return "<xclip did not end>";
        }
        return xclip.readAllStandardOutput();
    }
};

TEST_F(HiddenLookup, FoundRecordsAreOnTheClipboardAfterTheProgramEnded) {
    const Finished run = tarvelo({QStringLiteral("PA"), QStringLiteral("/H1")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, shown(kPa));
    EXPECT_EQ(run.err, QByteArray());
    EXPECT_EQ(clipboard(), shown(kPa));
    EXPECT_TRUE(QString::fromLatin1(clipboard("TARGETS")).contains(QStringLiteral("UTF8_STRING")));

    // The per-user values were written, so the next lookup takes the short way.
    QSettings settings(config.filePath(QStringLiteral("Vemtu.conf")), QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("Tarvelo/Path")).toString(),
              QDir(program.path()).canonicalPath());
    EXPECT_EQ(settings.value(QStringLiteral("Tarvelo/Version")).toString(), QStringLiteral("3.1.1"));
    EXPECT_EQ(settings.value(QStringLiteral("Tarvelo/EXE")).toString(), QStringLiteral("tarvelo"));

    // One argument holding the whole command line gives the same answer.
    const Finished again = tarvelo({QStringLiteral("DL /H1")});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, shown(kDl));
    EXPECT_EQ(clipboard(), shown(kDl));
}

TEST_F(HiddenLookup, NothingFoundLeavesTheSwitchAndNotFound) {
    for (const QStringList& arguments : {QStringList{"XX", "/H1"}, QStringList{"pa", "/h1"}}) {
        const Finished run = tarvelo(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.out, QByteArray("/H1 not found!"));
        EXPECT_EQ(clipboard(), QByteArray("/H1 not found!"));
    }
}

TEST_F(HiddenLookup, NonAsciiTextReachesUtf8AndLatin1Readers) {
    Finished run = tarvelo({QStringLiteral("OH0"), QStringLiteral("/H1")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(clipboard(), shown(kOh));
    EXPECT_EQ(clipboard("STRING"), QString::fromUtf8(shown(kOh)).toLatin1());

    // Text that Latin-1 cannot hold is offered as UTF-8 only.
    run = tarvelo({QStringLiteral("SP"), QStringLiteral("/H1")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(clipboard(), shown(kSp));
    EXPECT_EQ(clipboard("STRING"), QByteArray());
    EXPECT_FALSE(QString::fromLatin1(clipboard("TARGETS")).split('\n').contains(QStringLiteral("STRING")));
}

TEST_F(HiddenLookup, WithoutADisplayTheAnswerIsOnStandardOutputOnly) {
    ASSERT_EQ(tarvelo({QStringLiteral("DL"), QStringLiteral("/H1")}).exitCode, 0);
    const Finished run = tarvelo({QStringLiteral("PA"), QStringLiteral("/H1")}, false);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, shown(kPa));
    EXPECT_EQ(clipboard(), shown(kDl));  // untouched

    // A display that cannot be reached is no failure either.
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":9999"));
    const Finished unreachable = tarvelo({QStringLiteral("PA"), QStringLiteral("/H1")});
    environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
    EXPECT_EQ(unreachable.exitCode, 0);
    EXPECT_EQ(unreachable.out, shown(kPa));
    EXPECT_EQ(unreachable.err, QByteArray());
    EXPECT_EQ(clipboard(), shown(kDl));

    // Messages go to standard error, and a database error has its own status.
    QFile::remove(program.filePath(QStringLiteral("country.txt")));
    const Finished missing = tarvelo({QStringLiteral("PA"), QStringLiteral("/H1")}, false);
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.out, QByteArray("/H1 not found!"));
    EXPECT_TRUE(missing.err.contains("Error nr: 53: Error when opening database file.")) << missing.err.constData();
}

TEST_F(HiddenLookup, ALongResultIsCutAndTheCutIsReported) {
    std::string database;
    QByteArray all;
    for (int i = 0; i < 1000; ++i) {
        const std::string line = record("PA", "PA", "14", "NETHERLANDS " + std::to_string(i));
        database += line + "\r\n";
        all += shown(line);
    }
    writeDatabase(database);
    const Finished run = tarvelo({QStringLiteral("PA"), QStringLiteral("/H1")}, false);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, all.left(32000));
    EXPECT_TRUE(run.err.contains("To many items found: Sorry, a bit to many items found"));
}

TEST_F(HiddenLookup, WithADisplayMessagesAreMessageBoxes) {
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    QFile::remove(program.filePath(QStringLiteral("country.txt")));
    QProcess lookup;
    lookup.setProcessEnvironment(environment);
    lookup.start(program.filePath(QStringLiteral("tarvelo")), {QStringLiteral("PA"), QStringLiteral("/H1")});
    ASSERT_TRUE(lookup.waitForStarted());
    // The box waits for its OK; press it as a user would.
    bool answered = false;
    for (int attempt = 0; attempt < 100 && !answered; ++attempt) {
        QProcess search;
        search.start(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^Error nr: 53$")});
        search.waitForFinished(5000);
        const QByteArray window = search.readAllStandardOutput().trimmed().split('\n').value(0);
        if (!window.isEmpty()) {
            QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::fromLatin1(window)});
            QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
            answered = true;
        } else {
            QThread::msleep(100);
        }
    }
    EXPECT_TRUE(answered) << "no message box titled \"Error nr: 53\"";
    if (!lookup.waitForFinished(20000)) lookup.kill();
    EXPECT_EQ(lookup.exitCode(), 2);
    EXPECT_EQ(lookup.readAllStandardOutput(), QByteArray("/H1 not found!"));
    EXPECT_EQ(clipboard(), QByteArray("/H1 not found!"));
}

TEST_F(HiddenLookup, WithoutTheSwitchTheWindowProgramTakesOver) {
    environment.insert(QStringLiteral("TARVELO_EXIT_AFTER_SHOW"), QStringLiteral("1"));
    const Finished run = tarvelo({QStringLiteral("PA"), QStringLiteral("/x1")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QByteArray());  // a visible lookup answers in the window only
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
