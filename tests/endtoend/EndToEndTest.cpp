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
#include <QThread>
#include <sys/stat.h>

#include "tests/support/FinishedProgram.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using tarvelo::test::record;

const std::string kPa = record("PA", "PA", "14", "NETHERLANDS");
const std::string kDl = record("DL", "DL", "14", "FEDERAL REPUBLIC OF GERMANY");
const std::string kOh = record("OH0", "OH0", "15", "ÅLAND ISLANDS");
const std::string kSp = record("SP", "SP", "15", "ŁÓDŹ");

// A temporary folder, or a name in it, as the Qt classes take it.
QString pathIn(const tarvelo::test::TempFolder& folder, const QString& name = QString()) {
    const QString root = QFile::decodeName(folder.root().c_str());
    return name.isEmpty() ? root : root + QLatin1Char('/') + name;
}

QByteArray shown(const std::string& line) {
    return QByteArray::fromStdString(tarvelo::test::shownLine(line));
}

using tarvelo::test::Finished;

class HiddenLookup : public ::testing::Test {
protected:
    tarvelo::test::TempFolder program;  // a program folder of its own, with a known database
    tarvelo::test::TempFolder config;   // the per-user settings of this test only
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "no X display";
        if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
            GTEST_SKIP() << "xclip is not installed";
        const QDir built(QStringLiteral(TARVELO_PROGRAM_DIR));
        for (const char* name : {"tarvelo", "tarvelo-window", "tarvelo-clipboard", "cty2country"}) {
            const QString target = pathIn(program, QString::fromLatin1(name));
            ASSERT_TRUE(QFile::copy(built.filePath(QString::fromLatin1(name)), target)) << name;
        }
        writeDatabase(kDl + "\r\n" + kPa + "\r\n" + kOh + "\r\n" + kSp + "\r\n");
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), pathIn(config));
        // The X desktop of the test run, even where a Wayland one is named too.
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }

    void writeDatabase(const std::string& bytes) {
        QFile file(pathIn(program, QStringLiteral("country.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    // Runs the program with these arguments and waits until it has ended.
    Finished tarvelo(const QStringList& arguments, bool withDisplay = true) {
        return run(QStringLiteral("tarvelo"), arguments, withDisplay);
    }
    // A program of the program folder, in that folder, its standard output
    // into the named file when one is given.
    Finished run(const QString& name, const QStringList& arguments, bool withDisplay = true,
                 const QString& output = QString()) {
        QProcessEnvironment env = environment;
        if (!withDisplay) env.remove(QStringLiteral("DISPLAY"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(pathIn(program));
        if (!output.isEmpty()) process.setStandardOutputFile(output);
        process.start(pathIn(program, name), arguments);
        return tarvelo::test::finish(process, 20000, "the lookup");
    }

    // The first window whose title matches the pattern (and, when given, that
    // belongs to the process), waiting for it up to ten seconds; empty when none shows.
    static QString waitForWindow(const QString& titlePattern, qint64 pid = 0) {
        QStringList arguments{QStringLiteral("search")};
        if (pid != 0) arguments << QStringLiteral("--pid") << QString::number(pid);
        arguments << QStringLiteral("--name") << titlePattern;
        for (int attempt = 0; attempt < 100; ++attempt) {
            QProcess search;
            search.start(QStringLiteral("xdotool"), arguments);
            search.waitForFinished(5000);
            const QByteArray window = search.readAllStandardOutput().trimmed().split('\n').value(0);
            if (!window.isEmpty()) return QString::fromLatin1(window);
            QThread::msleep(100);
        }
        return {};
    }

    // The clipboard as another program reads it.
    static QByteArray clipboard(const char* target = "UTF8_STRING") {
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"),
                    {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                     QStringLiteral("-t"), QString::fromLatin1(target)});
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
    QSettings settings(pathIn(config, QStringLiteral("Vemtu.conf")), QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("Tarvelo/Path")).toString(),
              QDir(pathIn(program)).canonicalPath());
    EXPECT_EQ(settings.value(QStringLiteral("Tarvelo/Version")).toString(), QStringLiteral("3.1.1"));
    EXPECT_EQ(settings.value(QStringLiteral("Tarvelo/EXE")).toString(), QStringLiteral("tarvelo"));

    // The next lookup takes the short way: the launcher finds its values current
    // and answers alone, so it no longer needs the window program.
    ASSERT_TRUE(QFile::remove(pathIn(program, QStringLiteral("tarvelo-window"))));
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
    EXPECT_FALSE(
        QString::fromLatin1(clipboard("TARGETS")).split('\n').contains(QStringLiteral("STRING")));
}

TEST_F(HiddenLookup, ASwitchBehindTheToolkitsOwnOptionsIsAnsweredWithoutAWindow) {
    // The slash of the style sheet's path comes first, so only the window
    // program, once the toolkit has taken its option out, sees the switch. It
    // answers as the launcher does and ends; no window waits for the user.
    const Finished run = tarvelo({QStringLiteral("-stylesheet"), QStringLiteral("/nonexistent.qss"),
                                  QStringLiteral("PA"), QStringLiteral("/H1")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, shown(kPa));
    EXPECT_EQ(clipboard(), shown(kPa));
}

TEST_F(HiddenLookup, WithoutADisplayTheAnswerIsOnStandardOutputOnly) {
    ASSERT_EQ(tarvelo({QStringLiteral("DL"), QStringLiteral("/H1")}).exitCode, 0);
    const Finished run = tarvelo({QStringLiteral("PA"), QStringLiteral("/H1")}, false);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, shown(kPa));
    EXPECT_EQ(clipboard(), shown(kDl));  // untouched

    // A display that is named but cannot be reached: the caller is told, in
    // one line and with a status of its own, and still gets the answer.
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":9999"));
    const Finished unreachable = tarvelo({QStringLiteral("PA"), QStringLiteral("/H1")});
    environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
    EXPECT_EQ(unreachable.exitCode, 3);
    EXPECT_EQ(unreachable.out, shown(kPa));
    EXPECT_EQ(unreachable.err, QByteArray("Tarvelo: Clipboard: The result could not be put on the clipboard: "
                                          "the X display \":9999\" cannot be reached.\n"));
    EXPECT_EQ(clipboard(), shown(kDl));

    // Messages go to standard error, and a database error has its own status.
    QFile::remove(pathIn(program, QStringLiteral("country.txt")));
    const Finished missing = tarvelo({QStringLiteral("PA"), QStringLiteral("/H1")}, false);
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.out, QByteArray("/H1 not found!"));
    EXPECT_TRUE(missing.err.contains("Error nr: 53: Error when opening database file."))
        << missing.err.constData();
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
    QFile::remove(pathIn(program, QStringLiteral("country.txt")));
    QProcess lookup;
    lookup.setProcessEnvironment(environment);
    lookup.start(pathIn(program, QStringLiteral("tarvelo")),
                 {QStringLiteral("PA"), QStringLiteral("/H1")});
    ASSERT_TRUE(lookup.waitForStarted());
    // The box waits for its OK; press it as a user would.
    const QString box = waitForWindow(QStringLiteral("^Error nr: 53$"));
    EXPECT_FALSE(box.isEmpty()) << "no message box titled \"Error nr: 53\"";
    if (!box.isEmpty()) {
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    }
    if (!lookup.waitForFinished(20000)) lookup.kill();
    EXPECT_EQ(lookup.exitCode(), 2);
    EXPECT_EQ(lookup.readAllStandardOutput(), QByteArray("/H1 not found!"));
    EXPECT_EQ(clipboard(), QByteArray("/H1 not found!"));
}

TEST_F(HiddenLookup, WithoutTheSwitchTheWindowProgramTakesOver) {
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    QProcess window;
    window.setProcessEnvironment(environment);
    window.start(pathIn(program, QStringLiteral("tarvelo")),
                 {QStringLiteral("PA"), QStringLiteral("/x1")});
    ASSERT_TRUE(window.waitForStarted());
    // The launcher hands over to the window program in its own process.
    EXPECT_FALSE(waitForWindow(QStringLiteral("^Tarvelo 3[.]1[.]1$"), window.processId()).isEmpty())
        << "no main window";
    window.terminate();
    if (!window.waitForFinished(20000)) window.kill();
    window.waitForFinished();
    EXPECT_EQ(window.readAllStandardOutput(),
              QByteArray());  // a visible lookup answers in the window only
}

// --call: the country of a full call sign from the shipped cty.dat, and the
// user's own prefixes of country.txt.
class CallLookup : public HiddenLookup {
protected:
    void SetUp() override {
        HiddenLookup::SetUp();
        if (IsSkipped()) return;
        const QDir built(QStringLiteral(TARVELO_PROGRAM_DIR));
        ASSERT_TRUE(QFile::copy(built.filePath(QStringLiteral("cty.dat")),
                                pathIn(program, QStringLiteral("cty.dat"))));
        writeDatabase(kDl + "\r\n" + kClub + "\r\n");
    }
    static QStringList call(const char* text) {
        return {QStringLiteral("--call"), QString::fromUtf8(text)};
    }
    const std::string kClub = record("DL0XYZ", "DL", "14", "MY CLUB STATION");
};

TEST_F(CallLookup, TheCountryIsOnTheClipboardAfterTheProgramEnded) {
    const QByteArray hawaii = "KH6" + QByteArray(14, ' ') + " KH6    31  HAWAII \r\n";
    for (const char* text : {"KH6/K1ABC", "k1abc/kh6", "KH6/K1ABC/P"}) {
        const Finished run = tarvelo(call(text));
        EXPECT_EQ(run.exitCode, 0) << text;
        EXPECT_EQ(run.out, hawaii) << text;
        EXPECT_EQ(run.err, QByteArray()) << text;
        EXPECT_EQ(clipboard(), hawaii) << text;
    }
    // One argument, and a slash the lookup syntax would take for its switch.
    const Finished joined = tarvelo({QStringLiteral("--call=VP2E/K1ABC/P")});
    EXPECT_EQ(joined.exitCode, 0);
    EXPECT_EQ(clipboard(), "VP2E" + QByteArray(13, ' ') + " VP2E   08  ANGUILLA \r\n");
    // A prefix the user added answers with its own line.
    EXPECT_EQ(tarvelo(call("DL0XYZ/P")).exitCode, 0);
    EXPECT_EQ(clipboard(), shown(kClub));
}

TEST_F(CallLookup, NothingFoundAndFileErrorsHaveTheirStatus) {
    for (const std::string& text :
         {std::string("DL1ABC/MM"), std::string("////"), std::string(1000, 'Q'),
          std::string("\xC3\xA4\xC3\xB6/\xE2\x82\xAC")}) {
        const Finished run = tarvelo(call(text.c_str()));
        EXPECT_EQ(run.exitCode, 1) << text;
        EXPECT_EQ(run.out, QByteArray("--call not found!")) << text;
        EXPECT_EQ(clipboard(), QByteArray("--call not found!")) << text;
    }
    // Without a display the answer is on standard output only.
    const Finished headless = tarvelo(call("DL1ABC"), false);
    EXPECT_EQ(headless.exitCode, 0);
    EXPECT_EQ(headless.out, shown(record("DL", "DL", "14", "FED. REP. OF GERMANY")));

    QFile::remove(pathIn(program, QStringLiteral("cty.dat")));
    const Finished missing = tarvelo(call("DL1ABC"), false);
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.out, QByteArray("--call not found!"));
    EXPECT_TRUE(missing.err.contains("Error nr: 53:")) << missing.err.constData();
    EXPECT_TRUE(missing.err.contains("cty.dat: the country file is missing")) << missing.err.constData();

    QFile damaged(pathIn(program, QStringLiteral("cty.dat")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("Fed. Rep. of Germany: 14: 28: EU: 51.00: -10.00: -1.0: DL:\r\n    DA,DB");
    damaged.close();
    const Finished truncated = tarvelo(call("DL1ABC"), false);
    EXPECT_EQ(truncated.exitCode, 2);
    EXPECT_TRUE(truncated.err.contains("the country file is damaged: line 1 (entry 1): the prefix list is not ended by"))
        << truncated.err.constData();

    const Finished usage = tarvelo({QStringLiteral("--call")}, false);
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.err.contains("--call needs a call sign")) << usage.err.constData();
}

// Standard output that takes nothing (a full disk) is a failure with its own
// status and message, as grep has them.
TEST_F(CallLookup, AFullStandardOutputIsAFailure) {
    const QString full = QStringLiteral("/dev/full");
    const struct {
        const char* program;
        QStringList arguments;
        bool withDisplay;
    } cases[] = {
        {"tarvelo", call("DL1ABC"), true},
        {"tarvelo", {QStringLiteral("DL"), QStringLiteral("/H1")}, false},
        {"tarvelo", {QStringLiteral("--version")}, false},
        {"cty2country", {QStringLiteral("--help")}, false},
        {"cty2country", {QStringLiteral("cty.dat"), QStringLiteral("country.txt")}, false},
    };
    for (const auto& c : cases) {
        const Finished finished = run(QString::fromLatin1(c.program), c.arguments, c.withDisplay, full);
        EXPECT_EQ(finished.exitCode, 2) << c.program << " " << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(finished.err.contains(": write error: No space left on device")) << finished.err.constData();
    }
    // Usage asked for is an answer, not a file named --help.
    const Finished help = run(QStringLiteral("cty2country"), {QStringLiteral("--help")}, false);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("usage: cty2country <new cty.dat> [<country.txt>]\n")) << help.out.constData();
    EXPECT_EQ(help.err, QByteArray());
}

// A pipe with no writer or a device in a data file's place is refused at once
// by every program that reads it.
TEST_F(CallLookup, PipesAndDevicesNeverHoldAProgram) {
    const QString country = pathIn(program, QStringLiteral("country.txt"));
    const QString cty = pathIn(program, QStringLiteral("cty.dat"));
    ASSERT_TRUE(QFile::remove(country));
    ASSERT_EQ(::mkfifo(QFile::encodeName(country).constData(), 0666), 0);
    const Finished hidden = tarvelo({QStringLiteral("DL"), QStringLiteral("/H1")}, false);
    EXPECT_EQ(hidden.exitCode, 2);
    EXPECT_TRUE(hidden.err.contains("Error nr: 75")) << hidden.err.constData();
    // Without country.txt the call is still answered from cty.dat.
    EXPECT_EQ(tarvelo(call("DL1ABC"), false).exitCode, 0);
    const Finished refresh = run(QStringLiteral("cty2country"), {QStringLiteral("cty.dat"), QStringLiteral("country.txt")}, false);
    EXPECT_EQ(refresh.exitCode, 1);
    EXPECT_TRUE(refresh.err.contains("country.txt: cannot be read: not a regular file")) << refresh.err.constData();

    ASSERT_TRUE(QFile::remove(country));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), country));
    EXPECT_EQ(tarvelo({QStringLiteral("DL"), QStringLiteral("/H1")}, false).exitCode, 2);

    ASSERT_TRUE(QFile::rename(cty, pathIn(program, QStringLiteral("new.dat"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(cty).constData(), 0666), 0);
    const Finished lookup = tarvelo(call("DL1ABC"), false);
    EXPECT_EQ(lookup.exitCode, 2);
    EXPECT_TRUE(lookup.err.contains("cty.dat: the country file cannot be read: not a regular file"))
        << lookup.err.constData();
    const Finished fromPipe = run(QStringLiteral("cty2country"), {QStringLiteral("cty.dat"), QStringLiteral("new.txt")}, false);
    EXPECT_EQ(fromPipe.exitCode, 1);
    EXPECT_TRUE(fromPipe.err.contains("cty.dat: cannot be read: not a regular file")) << fromPipe.err.constData();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
