// The update from the web against a real HTTP server on the loopback (python3's
// http.server): a release that replaces all three files and keeps the user's
// lines, and every way a download goes wrong, after each of which the files are
// byte for byte what they were.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "addprefix/CountryFilesDialog.h"
#include "addprefix/CountryFilesDownload.h"
#include "callsign/CallFiles.h"
#include "callsign/CountryFile.h"
#include "tests/support/CountryFilesServer.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/Rotctld.h"
#include "tests/support/TempFolder.h"

namespace tarvelo {
namespace {

using test::TempFolder;

// Reads a file of the shipped release as raw bytes from the folder named by TARVELO_SHIPPED_DATA.
// A file that cannot be opened gives an empty string.
std::string shipped(const char* name) {
    std::ifstream file(std::string(TARVELO_SHIPPED_DATA "/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Replaces the first occurrence of from. A missing from fails the test and returns the text
// unchanged, so a shipped release whose lines differ shows up here first.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The text up to the end of its n-th entry (a line that ends with ";").
std::string firstEntries(const std::string& text, int n) {
    std::size_t at = 0;
    // Each step moves just past the next ";\n", so after n steps at stands right after the n-th
    // entry. The text must hold at least n entries.
    for (int i = 0; i < n; ++i) at = text.find(";\n", at) + 2;
    return text.substr(0, at);
}

std::string firstLines(const std::string& text, int n) {
    std::size_t at = 0;
    // The same walk as firstEntries, but counting lines ended by "\n".
    for (int i = 0; i < n; ++i) at = text.find('\n', at) + 1;
    return text.substr(0, at);
}

// A line in country.txt's column layout that no release holds. After an update it must still be
// the last line of country.txt.
constexpr const char* kUserLine = " 0000 3A9XYZ            3A     14  MY CLUB ";

// A program folder with the shipped release and one line of the user's, and a
// web folder with a newer release (Monaco gains 3A0) beside broken files.
class CountryFilesUpdateTest : public ::testing::Test, public test::ProgramFolder {
protected:
    // Pointing the XDG folders into a temporary folder keeps whatever the update and the dialog
    // write to the standard config, data and cache folders out of the user's real ones.
    void SetUp() override {
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            ::setenv(variable, (xdg_.root() / variable).c_str(), 1);
        const std::string cty = shipped("cty.dat"), csv = shipped("cty.csv");
        temp.write("cty.dat", cty);
        temp.write("cty.csv", csv);
        // The user's line is appended to the shipped country.txt with CRLF, the line end the
        // checks below expect.
        temp.write("country.txt", shipped("country.txt") + kUserLine + "\r\n");
        // The newer release differs only in Monaco's prefix list, so a 3A0 line in the rebuilt
        // country.txt proves that the new files were used.
        newCty_ = replaced(cty, "    3A,=3A/4Z5KJ/LH;", "    3A,3A0(15),=3A/4Z5KJ/LH;");
        newCsv_ = replaced(csv, "3A =3A/4Z5KJ/LH;", "3A 3A0(15) =3A/4Z5KJ/LH;");
        web_.write("cty.dat", newCty_);
        web_.write("cty.csv", newCsv_);
        // cty.dat cut at its middle byte, for the Damaged case that reports a bad line.
        web_.write("short.dat", newCty_.substr(0, newCty_.size() / 2));
        // Twenty entries of cty.dat and twenty lines of cty.csv. They serve both as a release with
        // too few entities and as a cty.csv that does not match the full cty.dat.
        web_.write("few.dat", firstEntries(newCty_, 20));
        web_.write("few.csv", firstLines(newCsv_, 20));
        // A word stands where cty.csv holds a number, which makes that cty.csv damaged.
        web_.write("bad.csv", replaced(newCsv_, "Monaco,260,", "Monaco,two hundred sixty,"));
        // Taken after all the setup writes, so each later comparison with before_ checks that a
        // failed or refused update changed nothing in the program folder.
        before_ = files();
    }

    // The three files and whatever else lies in the program folder.
    std::map<std::string, std::string> files() const {
        // Reads every entry of the program folder, so a leftover file of any name also makes the
        // map differ.
        std::map<std::string, std::string> all;
        for (const auto& entry : std::filesystem::directory_iterator(temp.root()))
            all[entry.path().filename().string()] = temp.read(entry.path().filename().string());
        return all;
    }

    // Runs the update with every file in the program folder, using the default limits unless
    // others are given.
    UpdateOutcome update(const std::string& cty, const std::string& csv, DownloadLimits limits = {}) {
        return runCountryFilesUpdate({cty, csv}, FileLocations(temp.root().string()), limits);
    }

    TempFolder xdg_;
    TempFolder web_;
    // Each case below pairs a path on this server with the behaviour its description names.
    test::CountryFilesServer server_{web_.root().string()};
    std::string newCty_, newCsv_;
    std::map<std::string, std::string> before_;
};

TEST_F(CountryFilesUpdateTest, AReleaseReplacesAllThreeFilesAndKeepsTheUsersLines) {
    // A redirect within the web site is followed.
    const UpdateOutcome outcome = update(server_.address("/to-good/cty.dat"), server_.address("/good/cty.csv"));
    ASSERT_EQ(outcome.end, UpdateEnd::Replaced) << outcome.refresh.failure.reason;
    EXPECT_EQ(temp.read("cty.dat"), newCty_);
    EXPECT_EQ(temp.read("cty.csv"), newCsv_);
    const std::string country = temp.read("country.txt");
    // The new 3A0 entry appears as a CTY line carrying the 15 from the "(15)" after 3A0 in the new
    // cty.dat.
    EXPECT_NE(country.find(" CTY  3A0               3A     15  MONACO \r\n"), std::string::npos);
    EXPECT_TRUE(country.ends_with(std::string("\r\n") + kUserLine + "\r\n"));
    // keptLines counts the user's lines carried over, here kUserLine alone. ctyLines equals the
    // number of prefixes the new cty.dat yields.
    EXPECT_EQ(outcome.refresh.keptLines, 1u);
    EXPECT_EQ(outcome.refresh.ctyLines, ctyPrefixes(readCtyDat(newCty_)).size());
    // Nothing but the three files is left.
    std::set<std::string> names;
    for (const auto& [name, bytes] : files()) names.insert(name);
    // Only the three files remain, so no downloaded or temporary file is left behind.
    EXPECT_EQ(names, (std::set<std::string>{"country.txt", "cty.csv", "cty.dat"}));
}

// FileLocations with a second folder reads the shipped files from the program folder and writes
// the release to the second folder.
TEST_F(CountryFilesUpdateTest, AReadOnlyProgramFolderIsUpdatedInTheUsersFolder) {
    TempFolder user;
    // A release refused leaves no copy of the database in the user's folder,
    // which would hide the one a newer package ships.
    const UpdateOutcome refused = runCountryFilesUpdate(
        {server_.address("/good/short.dat"), server_.address("/good/cty.csv")},
        FileLocations(temp.root().string(), user.root().string()));
    // short.dat is refused as Damaged.
    ASSERT_EQ(refused.end, UpdateEnd::Damaged) << refused.refresh.failure.reason;
    // The user's folder stays empty, holding neither of the two downloaded files.
    EXPECT_TRUE(std::filesystem::is_empty(user.root()));

    const UpdateOutcome outcome = runCountryFilesUpdate(
        {server_.address("/good/cty.dat"), server_.address("/good/cty.csv")},
        FileLocations(temp.root().string(), user.root().string()));
    ASSERT_EQ(outcome.end, UpdateEnd::Replaced) << outcome.refresh.failure.reason;
    // before_ describes the program folder, which is unchanged even though this update succeeded.
    EXPECT_EQ(files(), before_);  // the shipped files are never changed
    EXPECT_EQ(user.read("cty.dat"), newCty_);
    EXPECT_EQ(user.read("cty.csv"), newCsv_);
    EXPECT_TRUE(user.read("country.txt").ends_with(std::string("\r\n") + kUserLine + "\r\n"));
}

TEST_F(CountryFilesUpdateTest, EveryFailureNamesItsCauseAndLeavesTheFilesAsTheyWere) {
    // root addresses the running server. deadPort is a loopback port with nothing listening, used
    // for the connection-refused case.
    const std::string root = "http://127.0.0.1:" + std::to_string(server_.port());
    const std::string deadPort = "http://127.0.0.1:" + std::to_string(test::freeLoopbackPort());
    struct Case {
        const char* what;
        std::string cty, csv;
        UpdateEnd end;
        std::string message;  // a part of the message
        // The stall cases set 1 second so the test does not wait the default
        // kDownloadStallSeconds. Their expected messages name that 1.
        int stallSeconds = kDownloadStallSeconds;
    };
    // Download cases fail while fetching. Damaged cases fail the checks made on the fetched files.
    const Case cases[] = {
        {"404", root + "/good/cty.dat", root + "/good/none.csv", UpdateEnd::Download,
         "HTTP 404 Not Found for " + root + "/good/none.csv"},
        {"connection cut before the promised length", root + "/good/cty.dat", root + "/cut/cty.csv",
         UpdateEnd::Download, root + "/cut/cty.csv was cut short: "},
        {"server stalls", root + "/stall/cty.dat", root + "/good/cty.csv", UpdateEnd::Download,
         "timed out: nothing came from " + root + "/stall/cty.dat for 1 seconds", 1},
        {"server answers nothing", root + "/good/cty.dat", root + "/silent/cty.csv", UpdateEnd::Download,
         "timed out: nothing came from " + root + "/silent/cty.csv for 1 seconds", 1},
        {"larger than any country file", root + "/huge/cty.dat", root + "/good/cty.csv", UpdateEnd::Download,
         root + "/huge/cty.dat is larger than 16 MB"},
        {"larger than any country file, its size not told", root + "/good/cty.dat", root + "/endless/cty.csv",
         UpdateEnd::Download, root + "/endless/cty.csv is larger than 16 MB"},
        {"redirect to ftp", root + "/to-ftp/cty.dat", root + "/good/cty.csv", UpdateEnd::Download,
         "redirects to ftp://127.0.0.1/cty.dat, which is not followed"},
        {"no server", deadPort + "/good/cty.dat", root + "/good/cty.csv", UpdateEnd::Download,
         "cannot download " + deadPort + "/good/cty.dat: Connection refused"},
        {"file address", "file:///etc/passwd", root + "/good/cty.csv", UpdateEnd::Download,
         "\"file:///etc/passwd\" is no http or https address"},
        {"cty.dat cut in the middle of an entry", root + "/good/short.dat", root + "/good/cty.csv",
         UpdateEnd::Damaged, "cty.dat from " + root + "/good/short.dat is damaged: line "},
        {"too few entities", root + "/good/few.dat", root + "/good/few.csv", UpdateEnd::Damaged,
         "cty.dat from " + root + "/good/few.dat is damaged: it holds 20 entities, a complete one at least 300"},
        {"cty.csv of another release", root + "/good/cty.dat", root + "/good/few.csv", UpdateEnd::Damaged,
         "cty.csv from " + root + "/good/few.csv does not belong with cty.dat from " + root +
             "/good/cty.dat: cty.csv lists 20 entities, cty.dat 346"},
        {"damaged cty.csv", root + "/good/cty.dat", root + "/good/bad.csv", UpdateEnd::Damaged,
         "cty.csv from " + root + "/good/bad.csv is damaged: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DownloadLimits limits;
        limits.stallSeconds = c.stallSeconds;
        const UpdateOutcome outcome = update(c.cty, c.csv, limits);
        EXPECT_EQ(outcome.end, c.end) << outcome.refresh.failure.reason;
        // Only a part of the message is searched for, because some messages go on with details the
        // test does not fix, such as the text after "was cut short: ".
        EXPECT_NE(outcome.refresh.failure.reason.find(c.message), std::string::npos) << outcome.refresh.failure.reason;
        // failure must test true for every one of these ends.
        EXPECT_TRUE(outcome.refresh.failure);
        // Whatever failed, the program folder matches before_ byte for byte, with no leftover
        // file.
        EXPECT_EQ(files(), before_);
    }
}

// The default addresses are stored empty, so that a later version's default
// takes their place; an address of the user's own is stored as given.
TEST(ReleaseAddressesStore, DefaultsAreStoredEmptyAndOwnAddressesAsGiven) {
    test::RecordingServices services;
    // The "unset" fallback passed to value below tells a key stored empty apart from a key never
    // stored.
    const QString key = makerStore() + QStringLiteral("/Tarvelo country files/");
    saveReleaseAddresses(services, ReleaseAddresses{});
    EXPECT_EQ(services.userSettings.value(key + "CtyDatAddress", QStringLiteral("unset")), QString());
    EXPECT_EQ(services.userSettings.value(key + "CtyCsvAddress", QStringLiteral("unset")), QString());
    // Empty stored values load back as the default addresses.
    EXPECT_EQ(loadReleaseAddresses(services), ReleaseAddresses{});

    const ReleaseAddresses mirror = releaseAddresses("https://mirror.example/cty");
    // Only cty.dat's address is the user's own. cty.csv keeps its default and so is stored empty.
    saveReleaseAddresses(services, {mirror.cty, ReleaseAddresses{}.csv});
    EXPECT_EQ(services.userSettings.value(key + "CtyDatAddress"), QStringLiteral("https://mirror.example/cty/cty.dat"));
    EXPECT_EQ(services.userSettings.value(key + "CtyCsvAddress", QStringLiteral("unset")), QString());
    EXPECT_EQ(loadReleaseAddresses(services), (ReleaseAddresses{mirror.cty, ReleaseAddresses{}.csv}));
}

TEST_F(CountryFilesUpdateTest, ACancelledDownloadChangesNothing) {
    CountryFilesDownload download({server_.address("/stall/cty.dat"), server_.address("/good/cty.csv")},
                                  FileLocations(temp.root().string()));
    QSignalSpy finished(&download, &CountryFilesDownload::finished);
    // Cancelled once the first data came.
    QObject::connect(&download, &CountryFilesDownload::progress, &download,
                     [&](int, qint64 received, qint64) {
                         // The progress handler calls cancel the first time any byte has arrived,
                         // so the cancel lands in the middle of the download.
                         if (received > 0) download.cancel();
                     });
    download.start();
    // The download must finish within 20 seconds, end as Cancelled and leave the program folder as
    // it was.
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_EQ(download.outcome().end, UpdateEnd::Cancelled);
    EXPECT_EQ(files(), before_);
}

// The dialog: the stored addresses, progress, the result message as the
// refresh from a file gives it, and Cancel.
TEST_F(CountryFilesUpdateTest, TheDialogDownloadsFromItsAddressesAndKeepsThem) {
    // A new dialog shows the stored addresses, which in a settings store with none stored are the
    // defaults.
    CountryFilesDialog dialog(ctx);
    const ReleaseAddresses defaults;
    EXPECT_EQ(dialog.CtyAddress->text().toStdString(), defaults.cty);
    EXPECT_EQ(dialog.CsvAddress->text().toStdString(), defaults.csv);

    dialog.CtyAddress->setText(QString::fromStdString(server_.address("/good/cty.dat")));
    dialog.CsvAddress->setText(QString::fromStdString(server_.address("/good/cty.csv")));
    QSignalSpy ended(&dialog, &CountryFilesDialog::updateEnded);
    // Update starts the download, and updateEnded fires when it ends, whether it succeeded or not.
    dialog.UpdateButton->click();
    ASSERT_TRUE(ended.wait(20000));
    // Success reports one message. Its prefix count comes from the new cty.dat, and its "1 line"
    // is kUserLine.
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, QStringLiteral("Update from Country Files"));
    EXPECT_EQ(services.messages[0].text.toStdString(),
              "The database now holds the " + std::to_string(ctyPrefixes(readCtyDat(newCty_)).size()) +
                  " prefixes of the new cty.dat and the 1 line you had added.");
    EXPECT_EQ(temp.read("cty.csv"), newCsv_);
    // The progress bar stands full once the update has ended.
    EXPECT_EQ(dialog.Progress->value(), dialog.Progress->maximum());

    // The addresses used are kept for the next time.
    CountryFilesDialog next(ctx);
    // A second dialog shows the addresses the first one stored after its successful update.
    EXPECT_EQ(next.CtyAddress->text().toStdString(), server_.address("/good/cty.dat"));
    // Defaults puts the default addresses back into the fields.
    next.DefaultsButton->click();
    EXPECT_EQ(next.CsvAddress->text().toStdString(), defaults.csv);
}

TEST_F(CountryFilesUpdateTest, TheDialogRefusesOtherAddressesAndReportsFailures) {
    CountryFilesDialog dialog(ctx);
    dialog.CtyAddress->setText(QStringLiteral("ftp://example.org/cty.dat"));
    // An address that addressProblem refuses is reported as soon as Update is clicked, and the
    // dialog never starts running.
    dialog.UpdateButton->click();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text,
              QStringLiteral("\"ftp://example.org/cty.dat\" is no http or https address; only those are downloaded"));
    EXPECT_FALSE(dialog.running());
    // userSettings stays empty, so a refused address is never stored.
    EXPECT_TRUE(services.userSettings.isEmpty());  // a refused address is not kept

    dialog.CtyAddress->setText(QString::fromStdString(server_.address("/good/cty.dat")));
    dialog.CsvAddress->setText(QString::fromStdString(server_.address("/good/none.csv")));
    QSignalSpy ended(&dialog, &CountryFilesDialog::updateEnded);
    dialog.UpdateButton->click();
    ASSERT_TRUE(ended.wait(20000));
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_EQ(services.messages[1].text.toStdString(),
              "HTTP 404 Not Found for " + server_.address("/good/none.csv") + "\rNothing was changed.");
    EXPECT_EQ(files(), before_);

    // Cancel stops a stalled download; the dialog stays open to say so.
    dialog.show();
    // The dialog was shown first so the test can check that it is still visible after Cancel.
    dialog.CtyAddress->setText(QString::fromStdString(server_.address("/stall/cty.dat")));
    dialog.CsvAddress->setText(QString::fromStdString(server_.address("/good/cty.csv")));
    dialog.UpdateButton->click();
    // While the dialog is running, Update is disabled.
    EXPECT_TRUE(dialog.running());
    EXPECT_FALSE(dialog.UpdateButton->isEnabled());
    // Cancelled once the first kilobyte has come.
    for (int i = 0; i < 400 && !dialog.Status->text().startsWith(QStringLiteral("Downloading")); ++i)
        QTest::qWait(50);
    // The loop waits up to 400 times 50 ms, which is 20 seconds, for the status to report download
    // progress.
    EXPECT_TRUE(dialog.Status->text().startsWith(QStringLiteral("Downloading cty.dat: 1")))
        << dialog.Status->text().toStdString();
    dialog.CancelButton->click();
    // updateEnded may already have fired by now, giving a count of 2. Only if it has not does the
    // test wait for it.
    ASSERT_TRUE(ended.count() == 2 || ended.wait(20000));
    // Still two messages: a cancel shows its result in the status line, not in a message box.
    EXPECT_EQ(services.messages.size(), 2);  // a cancellation is no failure to report
    EXPECT_EQ(dialog.Status->text(), QStringLiteral("Cancelled: nothing was changed."));
    EXPECT_TRUE(dialog.isVisible());
    // Update is enabled again once the cancelled download has ended.
    EXPECT_TRUE(dialog.UpdateButton->isEnabled());
    EXPECT_EQ(files(), before_);
}

}  // namespace
}  // namespace tarvelo
