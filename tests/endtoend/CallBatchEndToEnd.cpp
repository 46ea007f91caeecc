// The real program answering calls for programs, as a logger runs it: from
// another folder, with no display, calls on standard input, one JSON object a
// line on standard output.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

#include "tests/support/FinishedProgram.h"
#include "tests/support/TempFolder.h"

namespace {

// Gives the folder's root as a QString, or a name under it joined with a slash; an empty name
// gives the root itself.
QString pathIn(const tarvelo::test::TempFolder& folder, const QString& name = QString()) {
    const QString root = QFile::decodeName(folder.root().c_str());
    return name.isEmpty() ? root : root + QLatin1Char('/') + name;
}

using tarvelo::test::Finished;

// Each test gets two new temporary folders: SetUp fills the program folder, and every run starts
// from the other one, so the data beside the program is the only data it can find.
class CallBatch : public ::testing::Test {
protected:
    tarvelo::test::TempFolder program;  // the program folder: the launcher and the country files
    tarvelo::test::TempFolder elsewhere;  // where the logger runs it from, and the per-user folders

    // Any copy that fails stops the test at once, naming the data file that could not be copied.
    void SetUp() override {
        const QDir built(QStringLiteral(TARVELO_PROGRAM_DIR));
        for (const char* name : {"tarvelo", "tarvelo-window"})
            ASSERT_TRUE(QFile::copy(built.filePath(QLatin1String(name)), pathIn(program, QLatin1String(name))));
        for (const char* name : {"cty.dat", "cty.csv", "cty-zones.csv", "call-areas.csv"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(TARVELO_SHIPPED_DATA "/") + QLatin1String(name),
                                    pathIn(program, QLatin1String(name))))
                << name;
        // The home position whose presence gives found answers a short_path_azimuth.
        program.write("locator.ini", "JO31\r\n\r\n 0 \r\n\r\n");
    }

    // Runs a program of the program folder, the launcher unless another name is given, and returns
    // its status and both outputs once it ends or 20000 ms have passed.
    Finished tarvelo(const QStringList& arguments, const QByteArray& input = {},
                     const QString& name = QStringLiteral("tarvelo")) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without either display variable the run has no display, as under a logger; the XDG
        // folders keep its per-user files inside the test's own folder.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), pathIn(elsewhere, QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), pathIn(elsewhere, QStringLiteral("data")));
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(pathIn(elsewhere));
        process.start(pathIn(program, name), arguments);
        process.write(input);
        // Closing standard input is what lets a reader of "-" see the end of the calls; without it
        // the program would wait until the time runs out.
        process.closeWriteChannel();
        return tarvelo::test::finish(process, 20000, "the program");
    }

    // A line that is not JSON fails the check without stopping the test, and the empty object it
    // yields lets the remaining checks report too.
    static QJsonObject object(const QByteArray& line) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.constData();
        return document.object();
    }
};

TEST_F(CallBatch, OneJsonObjectALineInTheOrderOfTheCalls) {
    // Eight calls: LF and CRLF endings, an empty line, bytes that are not UTF-8, a call of 1 << 20
    // = 1048576 letters, and a last call with no newline after it.
    const QByteArray input = "DL1ABC\nIT9ABC\r\n\r\nW1AW/6\n\xFF\xFE\nVK6ABC\n" + QByteArray(1 << 20, 'Q') + "\nKG4AB";
    const Finished run = tarvelo({QStringLiteral("--call"), QStringLiteral("-"), QStringLiteral("--json")}, input);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.err, QByteArray());
    ASSERT_TRUE(run.out.endsWith('\n'));
    // Dropping the final newline before splitting leaves one entry per answer, so the count is
    // eight and not nine.
    const QList<QByteArray> lines = run.out.chopped(1).split('\n');
    ASSERT_EQ(lines.size(), 8);
    // A null call is not compared: the call text of the invalid bytes is not checked, and the long
    // call's text is checked only by its length further down.
    const char* calls[] = {"DL1ABC", "IT9ABC", "", "W1AW/6", nullptr, "VK6ABC", nullptr, "KG4AB"};
    const bool found[] = {true, true, false, true, false, true, false, true};
    for (int i = 0; i < lines.size(); ++i) {
        const QJsonObject answer = object(lines[i]);
        EXPECT_EQ(answer.value(QStringLiteral("found")).toBool(), found[i]) << i;
        if (calls[i]) {
            EXPECT_EQ(answer.value(QStringLiteral("call")).toString(), QLatin1String(calls[i])) << i;
        }
        // An answer that found nothing holds only the call and found keys, as the single-call
        // answer for Q/X shows.
        if (!found[i]) {
            EXPECT_EQ(answer.size(), 2) << i;
        }
    }
    const QJsonObject sicily = object(lines[1]);
    EXPECT_EQ(sicily.value(QStringLiteral("dxcc")).toInt(), 248);
    EXPECT_EQ(sicily.value(QStringLiteral("dxcc_name")).toString(), QStringLiteral("Italy"));
    EXPECT_TRUE(sicily.value(QStringLiteral("wae")).toBool());
    EXPECT_TRUE(sicily.contains(QStringLiteral("short_path_azimuth")));  // home from locator.ini
    const QJsonObject w6 = object(lines[3]);
    EXPECT_EQ(w6.value(QStringLiteral("time_zone")).toString(), QStringLiteral("America/Los_Angeles"));
    EXPECT_LT(w6.value(QStringLiteral("longitude")).toDouble(), -115);
    EXPECT_EQ(object(lines[5]).value(QStringLiteral("time_zone")).toString(), QStringLiteral("Australia/Perth"));
    // The long call comes back at its full length, not cut.
    EXPECT_EQ(object(lines[6]).value(QStringLiteral("call")).toString().size(), 1 << 20);
    EXPECT_EQ(object(lines[7]).value(QStringLiteral("dxcc")).toInt(), 105);  // Guantanamo Bay
}

// Without --json each call answers with a record line, and a call that is not found still leaves
// the batch's status at 0; a single call that is not found gives status 1.
TEST_F(CallBatch, RecordLinesOneCallAsJsonAndFileErrors) {
    const Finished records = tarvelo({QStringLiteral("--call"), QStringLiteral("-")}, "DL1ABC\nQ/X\n");
    EXPECT_EQ(records.exitCode, 0);
    EXPECT_TRUE(records.out.startsWith("DL   "));
    EXPECT_TRUE(records.out.endsWith("\r\n--call not found!\r\n")) << records.out.constData();

    const Finished one = tarvelo({QStringLiteral("--call"), QStringLiteral("it9abc"), QStringLiteral("--json")});
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_TRUE(one.out.endsWith("}\n"));
    EXPECT_EQ(object(one.out.trimmed()).value(QStringLiteral("dxcc")).toInt(), 248);
    const Finished none = tarvelo({QStringLiteral("--json"), QStringLiteral("--call"), QStringLiteral("Q/X")});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, QByteArray("{\"call\":\"Q/X\",\"found\":false}\n"));

    // Without cty.dat nothing is answered: status 2 and the reason.
    ASSERT_TRUE(QFile::remove(pathIn(program, QStringLiteral("cty.dat"))));
    const Finished missing = tarvelo({QStringLiteral("--call"), QStringLiteral("-"), QStringLiteral("--json")}, "DL1ABC\n");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.out, QByteArray());
    EXPECT_TRUE(missing.err.contains("cty.dat")) << missing.err.constData();
}

// Started directly, the window program answers programs as the launcher does.
TEST_F(CallBatch, TheWindowProgramAnswersProgramsAsTheLauncherDoes) {
    const QString window = QStringLiteral("tarvelo-window");
    const QStringList batch{QStringLiteral("--call"), QStringLiteral("-")};
    const QByteArray calls = "DL1ABC\nQ/X\nVK6ABC\n";
    const Finished launcher = tarvelo(batch, calls);
    // The same calls given to the window program directly must give output identical to the
    // launcher's, byte for byte.
    const Finished direct = tarvelo(batch, calls, window);
    EXPECT_EQ(direct.exitCode, 0) << direct.err.constData();
    EXPECT_EQ(direct.out, launcher.out);
    // One CRLF per call, the not-found line included.
    EXPECT_EQ(direct.out.count("\r\n"), 3) << direct.out.constData();

    // The single-call JSON answers, both found and not found, must also match the launcher's,
    // status included.
    const QStringList json{QStringLiteral("--call"), QStringLiteral("it9abc"), QStringLiteral("--json")};
    const Finished one = tarvelo(json, {}, window);
    EXPECT_EQ(one.exitCode, 0) << one.err.constData();
    EXPECT_EQ(object(one.out.trimmed()).value(QStringLiteral("dxcc")).toInt(), 248);
    const Finished none = tarvelo({QStringLiteral("--json"), QStringLiteral("--call"), QStringLiteral("Q/X")}, {}, window);
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, QByteArray("{\"call\":\"Q/X\",\"found\":false}\n"));
}

}  // namespace
