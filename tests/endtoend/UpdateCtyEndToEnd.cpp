// tarvelo --update-cty as a script runs it: the real launcher from another
// folder, no display, a real HTTP server on the loopback, a copy of the program
// folder, the per-user folders temporary ones.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <map>
#include <string>

#include "tests/support/CountryFilesServer.h"
#include "tests/support/FinishedProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using tarvelo::test::TempFolder;

// Gives the folder's root as a QString path, adding "/name" only when a name is given, so an empty
// name yields the root itself, which serves as the run's working directory.
QString pathIn(const TempFolder& folder, const QString& name = QString()) {
    const QString root = QFile::decodeName(folder.root().c_str());
    return name.isEmpty() ? root : root + QLatin1Char('/') + name;
}

// What one run left behind: its exit code, which stays -1 until a run fills it, and its standard
// output and error as byte strings.
struct Finished {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class UpdateCty : public ::testing::Test {
protected:
    TempFolder program;    // the program folder: the launcher and the country files
    TempFolder elsewhere;  // where the script runs, and the per-user folders
    TempFolder web;        // what the server serves
    // The server is built from web's root, so web must stay declared above it, because members are
    // initialised in declaration order.
    tarvelo::test::CountryFilesServer server{web.root().string()};
    std::string newCty, newCsv;

    // Copies the built launcher, the window program and the shipped country files into a temporary
    // program folder, so the update rewrites a copy and never the build.
    void SetUp() override {
        const QDir built(QStringLiteral(TARVELO_PROGRAM_DIR));
        for (const char* name : {"tarvelo", "tarvelo-window"})
            ASSERT_TRUE(QFile::copy(built.filePath(QLatin1String(name)), pathIn(program, QLatin1String(name))));
        for (const char* name : {"cty.dat", "cty.csv", "country.txt"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(TARVELO_SHIPPED_DATA "/") + QLatin1String(name),
                                    pathIn(program, QLatin1String(name))))
                << name;
        // Adds one line of the user's own to country.txt; a successful update must keep it, last
        // in the file.
        program.write("country.txt", program.read("country.txt") + " 0000 3A9XYZ            3A     14  MY CLUB \r\n");
        // The newer release: Monaco gains 3A0.
        newCty = program.read("cty.dat");
        // Replaces the 8 characters of Monaco's entry start with a form that also lists 3A0, so
        // the served cty.dat differs from the installed one only there, while cty.csv is served
        // unchanged.
        newCty.replace(newCty.find("    3A,="), 8, "    3A,3A0,=");
        newCsv = program.read("cty.csv");
        web.write("cty.dat", newCty);
        web.write("cty.csv", newCsv);
    }

    // A snapshot of the three files, taken before a failing run and compared after it, to show
    // that nothing was written.
    std::map<std::string, std::string> countryFiles() const {
        return {{"cty.dat", program.read("cty.dat")},
                {"cty.csv", program.read("cty.csv")},
                {"country.txt", program.read("country.txt")}};
    }

    // Removes both display variables and points the XDG config, data and cache folders into
    // elsewhere, so the run can open no window and touches no real per-user folder.
    Finished tarvelo(const QStringList& arguments) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), pathIn(elsewhere, QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), pathIn(elsewhere, QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), pathIn(elsewhere, QStringLiteral("cache")));
        QProcess process;
        process.setProcessEnvironment(env);
        // The program runs from another folder, so it must find its country files beside the
        // launcher rather than in the current folder.
        process.setWorkingDirectory(pathIn(elsewhere));
        process.start(pathIn(program, QStringLiteral("tarvelo")), arguments);
        // With standard input closed at once, a program that reads it sees end of file instead of
        // waiting; the run is then given up to 60000 ms.
        process.closeWriteChannel();
        const tarvelo::test::Finished run = tarvelo::test::finish(process, 60000, "the program");
        return {run.exitCode, run.out.toStdString(), run.err.toStdString()};
    }
};

TEST_F(UpdateCty, FetchesBothFilesFromTheFolderGivenAndKeepsTheUsersLines) {
    // A folder address ending in "/" makes the program fetch both cty.dat and cty.csv from it.
    const Finished run = tarvelo({QStringLiteral("--update-cty"), QString::fromStdString(server.address("/good/"))});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // rfind with position 0 returns 0 only when the output begins with this text.
    EXPECT_EQ(run.out.rfind("Updated from " + server.address("/good/cty.dat") + " and " +
                                server.address("/good/cty.csv") + ".\nThe database now holds the ",
                            0),
              0u)
        << run.out;
    EXPECT_TRUE(run.out.ends_with(" and the 1 line you had added.\n")) << run.out;
    EXPECT_EQ(program.read("cty.dat"), newCty);
    const std::string country = program.read("country.txt");
    // country.txt is rebuilt with the new 3A0 line, while the user's line stays at the end.
    EXPECT_NE(country.find(" CTY  3A0               3A     14  MONACO \r\n"), std::string::npos);
    EXPECT_TRUE(country.ends_with(" 0000 3A9XYZ            3A     14  MY CLUB \r\n"));
    // The new prefix answers at once.
    const Finished call = tarvelo({QStringLiteral("--call"), QStringLiteral("3A0ABC")});
    EXPECT_EQ(call.exitCode, 0) << call.err;
    EXPECT_NE(call.out.find("MONACO"), std::string::npos) << call.out;
}

TEST_F(UpdateCty, WithoutAUrlTheAddressesOfTheSettingsAreUsed) {
    // As the dialog keeps them.
    QFile conf(pathIn(elsewhere, QStringLiteral("config/Vemtu.conf")));
    QDir().mkpath(pathIn(elsewhere, QStringLiteral("config")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    // The group name is written with %20 for its spaces, as QSettings stores it; the csv address
    // names a file the server lacks.
    conf.write(("[Tarvelo%20country%20files]\nCtyDatAddress=" + server.address("/good/cty.dat") +
                "\nCtyCsvAddress=" + server.address("/good/none.csv") + "\n")
                   .c_str());
    conf.close();
    const auto before = countryFiles();
    const Finished run = tarvelo({QStringLiteral("--update-cty")});
    // The cty.dat download succeeds but the csv gives 404, so exit status 1 and unchanged files
    // show that nothing is written unless both downloads succeed.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Tarvelo: HTTP 404 Not Found for " + server.address("/good/none.csv") +
                           "\nNothing was changed.\n");
    EXPECT_EQ(countryFiles(), before);
}

TEST_F(UpdateCty, FailuresChangeNothingAndEndWithTheirStatus) {
    struct Case {
        const char* url;  // a path on the server, or a whole address
        int status;
        std::string error;  // a part of standard error
    };
    // Server failures end with status 1 and unusable addresses with status 2; an ftp address gets
    // only the usage line.
    const Case cases[] = {
        {"/nothing-here/", 1, "HTTP 404 Not Found for " + server.address("/nothing-here/cty.dat")},
        {"/cut/", 1, server.address("/cut/cty.dat") + " was cut short: "},
        {"file:///etc/", 2, "\"file:///etc/\" is no http or https address"},
        {"ftp://127.0.0.1/", 2, "usage: tarvelo --update-cty [URL]"},
    };
    const auto before = countryFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Case addresses that begin with "/" are paths and get the server's own address put in
        // front; the others are passed as they stand.
        const std::string url = *c.url == '/' ? server.address(c.url) : c.url;
        const Finished run = tarvelo({QStringLiteral("--update-cty"), QString::fromStdString(url)});
        EXPECT_EQ(run.exitCode, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_EQ(countryFiles(), before);
    }
}

}  // namespace
