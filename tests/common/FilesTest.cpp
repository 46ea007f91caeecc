// The file layer: finding, reading, saving and appending.
#include "common/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace tarvelo {
namespace {

namespace fs = std::filesystem;

// A file-size limit lets a write start and stops it part-way, as a full disk
// would; root is held by it too. Lifted when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &old_), 0);
        rlimit small = old_;
        small.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, SIG_DFL);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
};

class FilesTest : public ::testing::Test {
protected:
    void TearDown() override {
        refuseNewFilesForTesting(0);
        setLockWaitForTesting(0);
    }

    std::string path(const std::string& name) const { return temp_.path(name); }
    void write(const std::string& name, const std::string& bytes) const { temp_.write(name, bytes); }
    std::string read(const std::string& name) const { return temp_.read(name); }
    // Names in the folder other than the given one: what a save left behind.
    std::vector<std::string> others(const std::string& name) const {
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder_))
            if (entry.path().filename() != name) left.push_back(entry.path().filename().string());
        return left;
    }

    test::TempFolder temp_;
    const fs::path& folder_ = temp_.root();
};

TEST_F(FilesTest, FindsTheExactNameFirstElseTheFirstSortedMatchIgnoringCase) {
    struct Case {
        std::vector<std::string> present;
        const char* wanted;
        const char* found;  // nullptr: none
    };
    const Case cases[] = {
        {{"country.txt", "COUNTRY.TXT"}, "country.txt", "country.txt"},
        {{"COUNTRY.TXT"}, "country.txt", "COUNTRY.TXT"},
        {{"Country.Txt", "COUNTRY.TXT", "country.TXT"}, "country.txt", "COUNTRY.TXT"},
        {{"EUROPE.GIF", "EUROPE.INI"}, "europe.ini", "EUROPE.INI"},
        {{"ÅLAND.INI"}, "åland.ini", "ÅLAND.INI"},
        {{"country.txt.old", "xcountry.txt"}, "country.txt", nullptr},
        {{}, "locator.ini", nullptr},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const std::string& name : c.present) write(name, "x");
        const auto found = findInFolder(folder_.string(), c.wanted);
        if (c.found) {
            EXPECT_EQ(found, path(c.found)) << c.wanted;
        } else {
            EXPECT_EQ(found, std::nullopt) << c.wanted;
        }
    }
}

TEST_F(FilesTest, LocationsReadAndWriteTheFileFoundElseTheExactName) {
    fs::create_directories(folder_ / "Maps");
    write("Maps/EUROPE.GIF", "gif");
    write("EUROPE.INI", "ini");
    write("Sub.gif", "gif");
    write("world.BMP", "bmp");
    write("notes.txt", "txt");
    fs::create_directories(folder_ / "folder.gif");
    const FileLocations files(folder_.string());
    EXPECT_EQ(files.readPath("europe.ini"), path("EUROPE.INI"));
    EXPECT_EQ(files.writePath("europe.ini"), path("EUROPE.INI"));
    EXPECT_EQ(files.readPath("Maps/europe.gif"), path("Maps/EUROPE.GIF"));
    EXPECT_EQ(files.readPath(path("Maps/europe.gif")), path("Maps/EUROPE.GIF"));
    EXPECT_EQ(files.readPath("locator.ini"), path("locator.ini"));
    EXPECT_EQ(files.writePath("locator.ini"), path("locator.ini"));
    EXPECT_EQ(files.listFiles({".bmp", ".gif", ".jpg"}),
              (std::vector<std::string>{"Sub.gif", "world.BMP"}));
}

TEST_F(FilesTest, UserCopiesAreReadWhenPresentAndWrittenWhenTheProgramFolderIsReadOnly) {
    // Paths relative to the test folder: program/ is the program folder,
    // user/tarvelo/ the user's (made only by a write).
    struct Case {
        bool readOnly;  // the program folder may not be written: a user folder is given
        std::vector<std::string> shipped;
        std::vector<std::string> copies;
        std::string name;
        const char* read;
        const char* write;
    };
    const Case cases[] = {
        {false, {"country.txt"}, {}, "country.txt", "program/country.txt", "program/country.txt"},
        {false, {}, {}, "locator.ini", "program/locator.ini", "program/locator.ini"},
        {false, {"NOTEIT.TXT"}, {}, "noteit.txt", "program/NOTEIT.TXT", "program/NOTEIT.TXT"},
        {true, {"country.txt"}, {}, "country.txt", "program/country.txt", "user/tarvelo/country.txt"},
        {true,
         {"country.txt"},
         {"country.txt"},
         "country.txt",
         "user/tarvelo/country.txt",
         "user/tarvelo/country.txt"},
        {true, {}, {}, "locator.ini", "program/locator.ini", "user/tarvelo/locator.ini"},
        {true, {"COUNTRY.TXT"}, {}, "country.txt", "program/COUNTRY.TXT", "user/tarvelo/country.txt"},
        {true,
         {"locator.ini"},
         {"LOCATOR.INI"},
         "locator.ini",
         "user/tarvelo/LOCATOR.INI",
         "user/tarvelo/LOCATOR.INI"},
        {true, {"world.bmp"}, {}, path("program/world.bmp"), "program/world.bmp", "program/world.bmp"},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "program");
        for (const std::string& name : c.shipped) write("program/" + name, "shipped");
        if (!c.copies.empty()) fs::create_directories(folder_ / "user/tarvelo");
        for (const std::string& name : c.copies) write("user/tarvelo/" + name, "copy");
        const FileLocations files(path("program"), c.readOnly ? path("user/tarvelo") : "");
        EXPECT_EQ(files.readPath(c.name), path(c.read)) << c.name << " read-only " << c.readOnly;
        EXPECT_EQ(files.writePath(c.name), path(c.write)) << c.name << " read-only " << c.readOnly;
        // Preparing a write makes the user folder and never changes a shipped file.
        const WriteTarget target = files.prepareWrite(c.name, false);
        EXPECT_FALSE(target.failure) << target.failure.reason;
        EXPECT_EQ(target.path, path(c.write));
        EXPECT_TRUE(fs::is_directory(fs::path(target.path).parent_path())) << c.name;
        for (const std::string& name : c.shipped) EXPECT_EQ(read("program/" + name), "shipped");
    }
}

TEST_F(FilesTest, TheFirstAppendToTheUsersDatabaseKeepsTheShippedOneAndNeverReplacesACopy) {
    fs::create_directories(folder_ / "program");
    write("program/Country.txt", "A\r\nB\r\n");
    const FileLocations files(path("program"), path("user/tarvelo"));

    WriteTarget target = files.prepareWrite("country.txt", true);
    ASSERT_FALSE(target.failure) << target.failure.reason;
    EXPECT_EQ(target.path, path("user/tarvelo/country.txt"));
    EXPECT_EQ(appendLine(target.path, "C").status, AppendStatus::Appended);
    EXPECT_EQ(read("user/tarvelo/country.txt"), "A\r\nB\r\nC\r\n");
    EXPECT_EQ(read("program/Country.txt"), "A\r\nB\r\n");
    EXPECT_EQ(files.readPath("country.txt"), path("user/tarvelo/country.txt"));

    // A later write finds the user's copy as it is.
    target = files.prepareWrite("COUNTRY.TXT", true);
    EXPECT_EQ(target.path, path("user/tarvelo/country.txt"));
    EXPECT_EQ(read("user/tarvelo/country.txt"), "A\r\nB\r\nC\r\n");

    // A user folder that cannot be made is a failure, not a silent write elsewhere.
    write("blocked", "file");
    const FileLocations blocked(path("program"), path("blocked/tarvelo"));
    target = blocked.prepareWrite("country.txt", true);
    EXPECT_TRUE(target.failure);
    EXPECT_FALSE(fs::exists(path("blocked/tarvelo")));
}

TEST_F(FilesTest, TheMapListShowsThePicturesOfBothFoldersOnce) {
    fs::create_directories(folder_ / "program");
    fs::create_directories(folder_ / "user");
    write("program/world.bmp", "x");
    write("program/Europe.gif", "x");
    write("user/EUROPE.GIF", "x");
    write("user/mine.jpg", "x");
    write("user/notes.txt", "x");
    const FileLocations files(path("program"), path("user"));
    EXPECT_EQ(files.listFiles({".bmp", ".gif", ".jpg"}),
              (std::vector<std::string>{"EUROPE.GIF", "mine.jpg", "world.bmp"}));
    EXPECT_EQ(files.readPath("europe.gif"), path("user/EUROPE.GIF"));
}

TEST_F(FilesTest, TheUsersDataFolderFollowsXdgDataHome) {
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const std::string savedData = oldData ? oldData : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    struct Case {
        const char* xdgDataHome;  // nullptr: unset
        std::string folder;
    };
    const Case cases[] = {
        {"/data/here", "/data/here/tarvelo"},
        {"relative/data", home + "/.local/share/tarvelo"},
        {"", home + "/.local/share/tarvelo"},
        {nullptr, home + "/.local/share/tarvelo"},
    };
    for (const Case& c : cases) {
        if (c.xdgDataHome) {
            ::setenv("XDG_DATA_HOME", c.xdgDataHome, 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        EXPECT_EQ(userDataFolder(), c.folder) << (c.xdgDataHome ? c.xdgDataHome : "unset");
    }
    if (oldData) {
        ::setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    // A folder the user may write to keeps everything, and so does a missing
    // one (its files' failures name it). A read-only one is tried by
    // installed_program.sh as an ordinary user.
    EXPECT_EQ(FileLocations::forUser(folder_.string()).userFolder(), "");
    EXPECT_EQ(FileLocations::forUser(path("missing")).userFolder(), "");
}

// A file read a page at a time hands out exactly the bytes asked for, within a
// page or across pages, and nothing past its end, even once it is cut short.
TEST_F(FilesTest, APagedFileReadsWhatIsThereAndNothingBeyond) {
    std::string bytes(3 * 4096 + 100, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 23);
    write("paged", bytes);
    const PagedFile file(path("paged"));
    const MemoryBytes memory(bytes);
    const struct {
        std::uint64_t at, n;
    } reads[] = {{0, 4}, {4090, 12}, {4096, 4096}, {100, 3 * 4096}, {bytes.size() - 1, 1},
                 {bytes.size(), 0}, {bytes.size() - 1, 2}, {bytes.size() + 1, 0}, {0, bytes.size() + 1},
                 {5, ~std::uint64_t{0}}};
    for (const auto& r : reads) {
        const bool there = r.at <= bytes.size() && r.n <= bytes.size() - r.at;
        for (const ByteSource* source : {static_cast<const ByteSource*>(&file),
                                         static_cast<const ByteSource*>(&memory)}) {
            const std::optional<std::string_view> got = source->read(r.at, r.n);
            ASSERT_EQ(got.has_value(), there) << r.at << " " << r.n;
            if (there) {
                EXPECT_EQ(*got, std::string_view(bytes).substr(r.at, r.n)) << r.at << " " << r.n;
            }
        }
    }
    // Cut short after opening: a page already read stays, the rest fails.
    ASSERT_EQ(::truncate(path("paged").c_str(), 4096), 0);
    EXPECT_EQ(file.read(4, 4), std::string_view(bytes).substr(4, 4));
    EXPECT_FALSE(file.read(2 * 4096 + 8, 4));
    EXPECT_FALSE(file.read(4000, 200));
    // Nothing to read: a missing file, an empty one, a folder.
    write("empty", "");
    for (const std::string& name : {path("missing"), path("empty"), folder_.string()})
        EXPECT_FALSE(PagedFile(name).read(0, 0)) << name;
}

TEST_F(FilesTest, ASaveStartsInTheLastFolderElseThePicturesFolderElseHome) {
    std::filesystem::create_directories(path("last"));
    std::filesystem::create_directories(path("Pictures"));
    write("afile", "x");
    const std::string last = path("last"), pictures = path("Pictures"), home = path("");
    const std::string gone = path("gone"), file = path("afile");
    struct Case {
        std::string remembered, pictures, expected;
    };
    const Case cases[] = {
        {last, pictures, last},      // the folder saved to last
        {"", pictures, pictures},    // nothing saved yet
        {gone, pictures, pictures},  // the last folder was removed
        {file, pictures, pictures},  // a file is no folder
        {"", gone, home},            // no pictures folder
        {"", "", home},
    };
    for (const Case& c : cases)
        EXPECT_EQ(saveStartFolder(c.remembered, c.pictures, home), c.expected)
            << "[" << c.remembered << "] [" << c.pictures << "]";
}

TEST_F(FilesTest, ReadingRefusesAFileBeyondItsLimitAndNamesEveryFailure) {
    write("ten", "0123456789");
    FileBytes file = readFileBytes(path("ten"), 10);
    EXPECT_FALSE(file.failure);
    EXPECT_EQ(file.bytes, "0123456789");

    file = readFileBytes(path("ten"), 9);
    EXPECT_EQ(file.failure.code, kFileTooLarge);
    EXPECT_NE(file.failure.reason.find("larger than 9 bytes"), std::string::npos);
    EXPECT_EQ(file.bytes, "");  // never a part of it

    EXPECT_EQ(readFileBytes(path("missing"), 10).failure.code, kFileNotFound);
    EXPECT_EQ(readFileBytes(path("ten/below"), 10).failure.code, kFileNotFound);
    fs::create_directories(folder_ / "folder");
    EXPECT_EQ(readFileBytes(path("folder"), 10).failure.code, kPathFileAccessError);
}

// Files that tell no size (as the kernel's own) are read to their end, and
// still refused past the limit.
TEST_F(FilesTest, FilesWithoutASizeAreReadUpToTheLimit) {
    if (!fs::exists("/proc/self/status")) GTEST_SKIP() << "no /proc on this system";
    const FileBytes status = readFileBytes("/proc/self/status", 1 << 20);
    EXPECT_FALSE(status.failure);
    EXPECT_TRUE(status.bytes.starts_with("Name:"));
    EXPECT_EQ(readFileBytes("/proc/self/status", 10).failure.code, kFileTooLarge);
}

TEST_F(FilesTest, ATextFileTellsItsEncodingAndFirstLineEnd) {
    struct Case {
        std::string bytes;
        Encoding encoding;
        LineEnding ending;
        std::string text;
    };
    const Case cases[] = {
        {"a\r\nb\nc", Encoding::Utf8, LineEnding::CrLf, "a\r\nb\nc"},
        {"a\nb\r\n", Encoding::Utf8, LineEnding::Lf, "a\nb\r\n"},
        {"a\rb\n", Encoding::Utf8, LineEnding::Cr, "a\rb\n"},
        {"no end", Encoding::Utf8, LineEnding::CrLf, "no end"},
        {"\xEF\xBB\xBF\xC3\x85\n", Encoding::Utf8, LineEnding::Lf, "\xC3\x85\n"},
        {"\xC5LAND\r", Encoding::Windows1252, LineEnding::Cr, "\xC3\x85LAND\r"},
    };
    for (const Case& c : cases) {
        write("t.txt", c.bytes);
        const TextFileRead read = readTextFile(path("t.txt"), 100);
        EXPECT_FALSE(read.failure);
        EXPECT_EQ(read.format.encoding, c.encoding) << c.bytes;
        EXPECT_EQ(read.format.lineEnding, c.ending) << c.bytes;
        EXPECT_EQ(read.text, c.text);
    }
}

TEST_F(FilesTest, ASaveReplacesTheWholeFileAndKeepsItsPermissions) {
    EXPECT_FALSE(saveFile(path("new.ini"), "new\r\n"));
    EXPECT_EQ(read("new.ini"), "new\r\n");

    write("old.ini", "a much longer old text\r\n");
    ASSERT_EQ(::chmod(path("old.ini").c_str(), 0640), 0);
    EXPECT_FALSE(saveFile(path("old.ini"), "short\n"));
    EXPECT_EQ(read("old.ini"), "short\n");
    EXPECT_EQ(fs::status(path("old.ini")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A link is followed: the file it names gets the text, the link stays.
    fs::create_symlink(path("old.ini"), path("link.ini"));
    EXPECT_FALSE(saveFile(path("link.ini"), "through the link"));
    EXPECT_TRUE(fs::is_symlink(path("link.ini")));
    EXPECT_EQ(read("old.ini"), "through the link");

    fs::remove(path("link.ini"));
    fs::remove(path("new.ini"));
    EXPECT_EQ(others("old.ini"), std::vector<std::string>{});  // nothing left beside it
}

TEST_F(FilesTest, AFolderThatRefusesNewFilesGetsTheWritableFileWrittenInPlace) {
    write("locator.ini", "JO22\r\nJO33\r\n 0 \r\n\r\n");
    refuseNewFilesForTesting(EACCES);
    EXPECT_FALSE(saveFile(path("locator.ini"), "JO21\r\n"));
    EXPECT_EQ(read("locator.ini"), "JO21\r\n");

    // A file that is not there cannot be written in place: the failure is told.
    const Failure missing = saveFile(path("noteit.txt"), "notes");
    EXPECT_EQ(missing.code, kPermissionDenied);
    EXPECT_EQ(missing.reason, std::strerror(EACCES));
    EXPECT_FALSE(fs::exists(path("noteit.txt")));
}

TEST_F(FilesTest, AFullDiskInPlaceTouchesNothing) {
    const std::string old = " 0000 A                 A      01  MINE \r\n";
    const std::string longer = old + " CTY  B                 B      02  NEW \r\n";
    write("country.txt", old);
    write("cty.dat", "old cty");
    refuseNewFilesForTesting(EACCES);
    {
        // Room for neither the longer file nor the second one of a set.
        const FileSizeLimit limit(old.size() + 4);
        EXPECT_EQ(saveFile(path("country.txt"), longer).code, kDiskFull);
        EXPECT_EQ(read("country.txt"), old);
        // The first of a set is written, the second finds no room: the first is put back.
        EXPECT_EQ(replaceFiles({{path("country.txt"), "short\r\n"}, {path("cty.dat"), longer}}).code,
                  kDiskFull);
    }
    EXPECT_EQ(read("country.txt"), old);
    EXPECT_EQ(read("cty.dat"), "old cty");
    EXPECT_EQ(others("country.txt"), std::vector<std::string>{"cty.dat"});

    // With room, a set is written in place whole.
    EXPECT_FALSE(replaceFiles({{path("country.txt"), longer}, {path("cty.dat"), "new cty"}}));
    EXPECT_EQ(read("country.txt"), longer);
    EXPECT_EQ(read("cty.dat"), "new cty");
}

TEST_F(FilesTest, PipesAndDevicesAreRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0666), 0);
    fs::create_symlink("/dev/zero", folder_ / "zero");
    write("cty.dat", "x");
    // Each in a child bounded by an alarm: a reader that waits on the pipe is killed.
    for (const char* name : {"pipe", "zero"}) {
        SCOPED_TRACE(name);
        const std::string file = path(name);
        const pid_t child = test::startChild(
            [&] {
                const auto refused = [](const Failure& f) {
                    return f.code == kPathFileAccessError && f.reason == kNotRegularFile;
                };
                InputFile input(file);
                const bool all = refused(readFileBytes(file, 1 << 20).failure) &&
                                 refused(readTextFile(file, 1 << 20).failure) && refused(input.failure()) &&
                                 refused(appendLine(file, "line").failure) && refused(saveFile(file, "new")) &&
                                 refused(replaceFiles({{path("cty.dat"), "y"}, {file, "new"}}));
                return all ? 0 : 1;
            },
            5);
        EXPECT_TRUE(test::exitedWith(test::waitChild(child), 0));
    }
    EXPECT_EQ(read("cty.dat"), "x");
    EXPECT_TRUE(fs::is_fifo(path("pipe")));
}

// One writer at a time: another process's save waits while the folder is
// held, gives up after a bound with a clear failure, and goes on once the
// holder has ended, however it ended.
TEST_F(FilesTest, AnotherProcessHoldingTheFolderMakesAWriterWait) {
    write("locator.ini", "old");
    test::Signal held;
    const std::string folder = folder_.string();
    const pid_t holder = test::startChild([&] {
        const FolderLock lock(folder);
        held.tell();
        ::pause();  // until killed
        return 0;
    });
    ASSERT_TRUE(held.wait());
    setLockWaitForTesting(200);
    const Failure refused = saveFile(path("locator.ini"), "new");
    EXPECT_EQ(refused.code, kPermissionDenied);
    EXPECT_EQ(refused.reason, "another program is writing in this folder");
    EXPECT_EQ(appendLine(path("locator.ini"), "line").status, AppendStatus::Failed);
    EXPECT_EQ(read("locator.ini"), "old");
    // Readers never wait.
    EXPECT_EQ(readFileBytes(path("locator.ini"), 100).bytes, "old");
    ::kill(holder, SIGKILL);
    EXPECT_TRUE(test::killedBy(test::waitChild(holder), SIGKILL));
    EXPECT_FALSE(saveFile(path("locator.ini"), "new"));
    EXPECT_EQ(read("locator.ini"), "new");
}

TEST_F(FilesTest, ASaveRemovesNewFilesThatNoLivingProcessWrites) {
    const pid_t gone = test::startChild([] { return 0; });
    test::waitChild(gone);
    const std::string mine = std::to_string(::getpid());
    const std::string dead = "country.txt.tarvelo-" + std::to_string(gone) + "-1.tmp";
    const std::string old = "cty.dat.tarvelo-" + mine + "-2.tmp";
    const std::string fresh = "noteit.txt.tarvelo-" + mine + "-3.tmp";
    // A save killed part-way leaves its new file; the next one removes it.
    const pid_t killed = test::startChild([&] {
        setFileStepHookForTesting([](const std::string&) { ::raise(SIGKILL); });
        return saveFile(path("locator.ini"), "JO22").code;
    });
    EXPECT_TRUE(test::killedBy(test::waitChild(killed), SIGKILL));
    for (const std::string& name : {dead, old, fresh, std::string("mine.tmp"),
                                    std::string("x.tarvelo-1-notanumber.tmp")})
        write(name, "partial");
    fs::last_write_time(path(old), fs::file_time_type::clock::now() - std::chrono::hours(25));
    EXPECT_EQ(others("").size(), 6u);

    EXPECT_FALSE(saveFile(path("locator.ini"), "JO21"));
    std::vector<std::string> left = others("locator.ini");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"mine.tmp", fresh, "x.tarvelo-1-notanumber.tmp"}));
}

TEST_F(FilesTest, AFailedSaveLeavesTheFileAndNoNewFileBehind) {
    fs::create_directories(folder_ / "locator.ini");  // a folder where the file should be
    EXPECT_EQ(saveFile(path("locator.ini"), "x").code, kPathFileAccessError);
    EXPECT_EQ(saveFile(path("nowhere/locator.ini"), "x").code, kPathNotFound);

    write("noteit.txt", "old notes");
    Failure full;
    {
        const FileSizeLimit limit(4);
        full = saveFile(path("noteit.txt"), "new notes, too long to fit");
    }
    EXPECT_EQ(full.code, kDiskFull);
    EXPECT_EQ(read("noteit.txt"), "old notes");
    EXPECT_EQ(others("noteit.txt"), std::vector<std::string>{"locator.ini"});
}

TEST_F(FilesTest, AnAppendedLineTakesTheStyleOfTheFilesLastLineEnd) {
    struct Case {
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {" A \r\n", " A \r\n B \r\n"},
        {" A \n", " A \n B \n"},
        {" A \r", " A \r B \r"},
        {" A \r\n C \n", " A \r\n C \n B \n"},  // mixed: the last line end decides
        {" A \n C ", " A \n C \n B \n"},        // a last line without an end gets one first
        {" A ", " A \r\n B \r\n"},
        {"", " B \r\n"},
    };
    for (const Case& c : cases) {
        write("country.txt", c.before);
        EXPECT_EQ(appendLine(path("country.txt"), " B ").status, AppendStatus::Appended);
        EXPECT_EQ(read("country.txt"), c.after) << c.before;
    }
    fs::remove(path("country.txt"));
    EXPECT_EQ(appendLine(path("country.txt"), " B ").status, AppendStatus::Appended);
    EXPECT_EQ(read("country.txt"), " B \r\n");
}

TEST_F(FilesTest, TheLastLineEndIsFoundBeyondALongLastLine) {
    // The CR LF straddles the end of the first piece read from the file's end.
    const std::string last(64 * 1024 - 1, 'x');
    write("country.txt", " A \r\n" + last);
    EXPECT_EQ(appendLine(path("country.txt"), " B ").status, AppendStatus::Appended);
    EXPECT_EQ(read("country.txt"), " A \r\n" + last + "\r\n B \r\n");

    write("country.txt", " A \n" + std::string(200 * 1024, 'x'));
    EXPECT_EQ(appendLine(path("country.txt"), " B ").status, AppendStatus::Appended);
    EXPECT_TRUE(read("country.txt").ends_with("x\n B \n"));
}

TEST_F(FilesTest, AnAppendWritesInTheEncodingTheFileAlreadyHas) {
    write("country.txt", " 0000 OH0 \xC5LAND \r\n");  // Windows-1252 bytes
    AppendResult r = appendLine(path("country.txt"), " 0000 OH0 ÅLAND € ");
    EXPECT_EQ(r.status, AppendStatus::Appended);
    EXPECT_EQ(r.encoding, Encoding::Windows1252);
    EXPECT_EQ(read("country.txt"), " 0000 OH0 \xC5LAND \r\n 0000 OH0 \xC5LAND \x80 \r\n");

    write("country.txt", " 0000 OH0 ÅLAND \r\n");  // UTF-8
    r = appendLine(path("country.txt"), " 0000 SP ŁÓDŹ ");
    EXPECT_EQ(r.status, AppendStatus::Appended);
    EXPECT_EQ(r.encoding, Encoding::Utf8);
    EXPECT_EQ(read("country.txt"), " 0000 OH0 ÅLAND \r\n 0000 SP ŁÓDŹ \r\n");

    // The stray byte far beyond the first piece read still makes it Windows-1252.
    write("country.txt", std::string(3 << 20, 'a') + "\xC5\r\n");
    EXPECT_EQ(appendLine(path("country.txt"), " B ").encoding, Encoding::Windows1252);
}

TEST_F(FilesTest, AnAppendRefusesACharacterTheFileCannotHold) {
    const std::string before = " 0000 OH0 \xC5LAND \r\n";
    write("country.txt", before);
    const AppendResult r = appendLine(path("country.txt"), " 0000 SP ÓŁDŹ ");
    EXPECT_EQ(r.status, AppendStatus::Unencodable);
    EXPECT_EQ(r.character, "Ł");  // Ó is in Windows-1252, Ł is not
    EXPECT_EQ(read("country.txt"), before);
    EXPECT_EQ(firstUnencodable("PA Ł Ź", Encoding::Windows1252), "Ł");
    EXPECT_EQ(firstUnencodable("PA Ł Ź", Encoding::Utf8), "");
}

TEST_F(FilesTest, AnAppendWhereNoFileCanBeFailsWithACode) {
    // A file where the folder should be: not even root can create the file there.
    write("plain-file", "x");
    const AppendResult r = appendLine(path("plain-file/country.txt"), " 0000 A ");
    EXPECT_EQ(r.status, AppendStatus::Failed);
    EXPECT_EQ(r.failure.code, kPathNotFound);

    fs::create_directories(folder_ / "country.txt");  // the name taken by a folder
    const AppendResult d = appendLine(path("country.txt"), " 0000 A ");
    EXPECT_EQ(d.status, AppendStatus::Failed);
    EXPECT_EQ(d.failure.code, kPathFileAccessError);
}

TEST_F(FilesTest, AnAppendThatFailsPartWayLeavesTheFileAsItWas) {
    const std::string before = " 0000 A                 A      01  FIRST \r\n 0000 B ";
    write("country.txt", before);
    AppendResult r;
    {
        const FileSizeLimit limit(before.size() + 10);
        r = appendLine(path("country.txt"), " 0000 C                 C      02  SECOND ");
    }

    EXPECT_EQ(r.status, AppendStatus::Failed);
    EXPECT_EQ(r.failure.code, kDiskFull);
    EXPECT_EQ(read("country.txt"), before);
}

// Appends to a file larger than the memory the process may take, with the
// limit set in a child process of its own so the other tests are not held by it.
TEST_F(FilesTest, AnAppendToAFileLargerThanTheMemoryAllowedStaysWithinIt) {
    constexpr off_t kMemoryLimit = 512LL << 20;
    const off_t size = kMemoryLimit + (256LL << 20);
    {
        // Mostly a hole: a Windows-1252 byte in the middle, LF line ends at the end.
        std::ofstream file(path("country.txt"), std::ios::binary);
        file.seekp(size / 2);
        file << "\xC5\n";
        file.seekp(size - 8);
        file << " 0000 A\n";
    }
    ASSERT_EQ(fs::file_size(path("country.txt")), static_cast<std::uintmax_t>(size));
    const std::string file = path("country.txt");
    const auto appendWithinTheLimit = [&file] {
        const rlimit limit{static_cast<rlim_t>(kMemoryLimit), static_cast<rlim_t>(kMemoryLimit)};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
        const AppendResult r = appendLine(file, " 0000 \xC3\x85 ");
        std::_Exit(r.status == AppendStatus::Appended && r.encoding == Encoding::Windows1252 ? 0 : 1);
    };
    EXPECT_EXIT(appendWithinTheLimit(), ::testing::ExitedWithCode(0), "");
    std::ifstream in(file, std::ios::binary);
    in.seekg(size - 8);
    std::string end(64, '\0');
    in.read(end.data(), 64);
    end.resize(static_cast<std::size_t>(in.gcount()));
    EXPECT_EQ(end, " 0000 A\n 0000 \xC5 \n");
}

}  // namespace
}  // namespace tarvelo
