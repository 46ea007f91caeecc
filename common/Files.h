#pragma once
// The file layer: every read and write of the program's files goes through it.
// Plain C++, so the launcher, the tests and the fuzz targets use what the
// windows use. Paths are the system's bytes (QFile::encodeName on the Qt side,
// see QtFiles.h).
//
//   FileLocations   where a program file is read and where it is written. The
//                   one place that knows the folders: ask it, never join a
//                   folder and a name yourself.
//   findInFolder    a name in a folder: the exact name first, else the first
//                   name in sorted order that matches it ignoring case.
//   InputFile       a file opened for reading in pieces (the database search).
//   readFileBytes,  a whole file up to a stated size; a larger one is refused
//   readTextFile    (kFileTooLarge), never cut. readTextFile decodes it (UTF-8
//                   when valid, else Windows-1252) and tells its TextFormat.
//   saveFile        a whole file, atomically: a new file takes the old one's
//                   place only when complete. In a folder that takes no new
//                   file, a writable file is written in place instead, its
//                   room reserved first and its old bytes put back on failure.
//   replaceFiles    files that change together (country.txt, cty.dat, cty.csv):
//                   all new files are written, then a journal in the folder
//                   names them, then they take their places. A replacement cut
//                   short by a crash is completed by the next reader or writer
//                   of the folder.
//   FolderLock      one writer at a time in a folder: every save and append
//                   holds it, and a read-modify-write holds it throughout.
//   appendLine      one line at a file's end in bounded memory, in the file's
//                   encoding and line-end style.
//   Failure         what went wrong: a code and the reason (Failure.h).
// Lines: CR LF, a lone CR and a lone LF each end a line (splitLines and
// TextStream in Text.h); a writer keeps a file's own style (withLineEnding),
// new files get CR LF.
// Only regular files are read or written: a pipe, a device or a socket is
// refused ("not a regular file") without waiting on it.
// New files of a save are named "<name>.tarvelo-<process>-<number>.tmp"; one
// left by a process that died (or older than a day) is removed by the next
// writer in its folder.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/Failure.h"
#include "common/Text.h"

namespace tarvelo {

// The failure of a write or create with this system error (failureCodeForErrno).
Failure writeFailure(int error);

// The path of a name in a folder: the exact name when it exists, else the
// first entry in sorted order whose name equals it ignoring case; nullopt when
// there is neither. A name with folders in it is looked for in the folder it
// names; only its last part is matched ignoring case.
std::optional<std::string> findInFolder(const std::string& folder, std::string_view name);

// A file ready to be written: its path, or why it cannot be.
struct WriteTarget {
    std::string path;
    Failure failure;
};

// The reason given for a pipe, a device or a socket where a file should be.
inline constexpr const char* kNotRegularFile = "not a regular file";

// One writer at a time in a folder: an advisory lock on the folder itself,
// which works in a folder the user may not write to and which the system
// releases when the process ends, however it ends. Holds in one process
// nest: the second hold of a folder already held shares that lock.
// Taking the lock first completes a replacement cut short in the folder and
// removes new files of saves that were never finished.
class FolderLock {
public:
    // The lock of the folder that holds the file (a link followed to its
    // file's folder). Waits while another process holds it, up to a bound;
    // failure() tells when it could not be taken.
    static FolderLock forFile(const std::string& path);
    explicit FolderLock(const std::string& folder);
    // Without waiting: failure() set when another process holds it.
    static FolderLock tryFolder(const std::string& folder);
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock& operator=(FolderLock&&) = delete;

    const Failure& failure() const { return failure_; }
    explicit operator bool() const { return key_ != nullptr; }

private:
    FolderLock(const std::string& folder, bool wait);

    void* key_ = nullptr;  // the process's record of the held folder
    Failure failure_;
};

// How long a writer waits for another one before it gives up; 0 restores the
// usual minute.
void setLockWaitForTesting(int milliseconds);

// Completes a replacement of files cut short in the folder, when no other
// process writes there now; returns at once otherwise. Readers call it so a
// crash in the middle of a replacement never shows them half a set.
void completeInterruptedReplacement(const std::string& folder);

// Where the program's files are. Names are relative to the program folder (a
// map picture may name a subfolder, or a whole path).
// When the program folder may not be written (an installed program), the
// user's own copies live in a user folder: a name is read from the user's copy
// when there is one, else from the program folder, and written to the user's
// copy.
class FileLocations {
public:
    // Everything in the program folder.
    explicit FileLocations(std::string programFolder);
    // The user's copies in userFolder; "" keeps everything in the program folder.
    FileLocations(std::string programFolder, std::string userFolder);
    // As this user has them: the program folder alone when the user may write
    // to it (or it is missing), else with userDataFolder().
    static FileLocations forUser(std::string programFolder);

    // The file to read: found by findInFolder (the user folder first), else
    // the exact name's path in the program folder, so that a failure names it.
    std::string readPath(std::string_view name) const;
    // The file to write: the user's copy (found by findInFolder, else a new
    // file of the exact name) when there is a user folder, else the one
    // readPath reads when it exists, else a new file of the exact name.
    std::string writePath(std::string_view name) const;
    // writePath, with the user folder made. With copyShipped, a user copy that
    // does not exist yet starts as a copy of the shipped file, so that a line
    // appended to it keeps what was there; an existing copy is never touched.
    WriteTarget prepareWrite(std::string_view name, bool copyShipped) const;
    // Names of the files (not folders) whose names end in one of the endings,
    // ignoring case, in the user folder and the program folder (a name in
    // both once), sorted ignoring case.
    std::vector<std::string> listFiles(const std::vector<std::string_view>& endings) const;

    const std::string& programFolder() const { return programFolder_; }
    const std::string& userFolder() const { return userFolder_; }

private:
    std::string programFolder_;
    std::string userFolder_;
};

// The per-user data folder: $XDG_DATA_HOME/tarvelo, with ~/.local/share when
// XDG_DATA_HOME is unset or not an absolute path.
std::string userDataFolder();

// The per-user cache folder: $XDG_CACHE_HOME/tarvelo, with ~/.cache when
// XDG_CACHE_HOME is unset or not an absolute path. What is kept there can be
// made again from the data files.
std::string userCacheFolder();

// Bytes at offsets of something: a file read on demand, or bytes in memory.
// What a read hands out stays valid as long as the source.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The n bytes at `at`; nullopt when they are not all there.
    virtual std::optional<std::string_view> read(std::uint64_t at, std::uint64_t n) const = 0;
};

class MemoryBytes final : public ByteSource {
public:
    explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
    std::optional<std::string_view> read(std::uint64_t at, std::uint64_t n) const override;

private:
    std::string_view bytes_;
};

// A regular file read a page at a time, only the pages looked at, each once.
// Not a memory mapping: a file cut short meanwhile gives reads that fail,
// never a fault. Empty (every read fails) when the file is missing, empty or
// not a regular file.
class PagedFile final : public ByteSource {
public:
    explicit PagedFile(const std::string& path);
    ~PagedFile() override;
    PagedFile(const PagedFile&) = delete;
    PagedFile& operator=(const PagedFile&) = delete;
    std::optional<std::string_view> read(std::uint64_t at, std::uint64_t n) const override;

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    mutable std::unordered_map<std::uint64_t, std::string> pages_;
    mutable std::deque<std::string> spans_;  // reads across a page boundary
};

// The folder a save question first offers: the folder saved to last while it
// is still a folder, else the user's pictures folder, else the home folder.
// Never the program folder, which an installed program may not write.
std::string saveStartFolder(const std::string& remembered, const std::string& pictures,
                            const std::string& home);

// A file opened for reading, read from the start in pieces.
class InputFile {
public:
    // failure() tells why it did not open: kFileNotFound when it does not
    // exist, kPathFileAccessError for a folder or a file without access.
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    const Failure& failure() const { return failure_; }
    // Up to n bytes; 0 at the end; on a failure 0 as well, with failure() set
    // (kDeviceIoError).
    std::size_t read(char* buffer, std::size_t n);
    // Back to the start; false (failure() set) when that fails.
    bool rewind();
    // The size the file had when opened.
    std::uintmax_t size() const { return size_; }

private:
    int fd_ = -1;
    std::uintmax_t size_ = 0;
    Failure failure_;
};

struct FileBytes {
    std::string bytes;
    Failure failure;  // as InputFile, and kFileTooLarge beyond the limit
};

// The whole file when it is no larger than maxBytes.
FileBytes readFileBytes(const std::string& path, std::size_t maxBytes);

// How a text file is written: its encoding and its line-end style.
struct TextFormat {
    Encoding encoding = Encoding::Utf8;
    LineEnding lineEnding = LineEnding::CrLf;
};

// The format of a file's bytes: UTF-8 when valid, else Windows-1252; the style
// of its first line end, CR LF when it has none.
TextFormat textFormatOf(std::string_view bytes);

struct TextFileRead {
    std::string text;  // decoded to UTF-8, a byte-order mark dropped
    TextFormat format;
    Failure failure;
};

TextFileRead readTextFile(const std::string& path, std::size_t maxBytes);

// Writes the whole file. The bytes go into a new file beside it, which takes
// its place only when complete (an existing file keeps its permissions; a link
// is followed, so the file it names is replaced). When the folder takes no new
// file but the file itself may be read and written, the file is written in
// place: its new size is reserved first (nothing is touched when the disk
// cannot hold it) and a write that fails all the same puts the old bytes back.
// A failure leaves a replaced file as it was and is always returned.
Failure saveFile(const std::string& path, std::string_view bytes);

struct NewFile {
    std::string path;
    std::string bytes;
};

// Replaces files of one folder together, each as saveFile does: all new files
// are written, then a journal names them, then each takes its place and the
// journal goes. Whatever fails or is killed, the files are afterwards all old
// or, once the journal is complete, all new (the next reader or writer of the
// folder finishes the replacement). Written in place, a failure puts every
// file back as it was.
Failure replaceFiles(const std::vector<NewFile>& files);

// The steps of a save and a replacement, for tests that stop a process at one
// of them: "written <name>" when a new file is complete, "journal" when the
// journal is complete, "replaced <name>" when a file has taken its place.
void setFileStepHookForTesting(void (*hook)(const std::string& step));

// Tests run as root, for whom folders never refuse a new file: with an error
// number other than 0, creating the new file of a save fails with it, as in a
// folder the user may not write to. 0 ends it.
void refuseNewFilesForTesting(int error);

enum class AppendStatus {
    Appended,     // the line is in the file
    Unencodable,  // nothing written: a character the file's encoding cannot hold
    Failed,       // the file could not be opened, read, written or closed
};

struct AppendResult {
    AppendStatus status = AppendStatus::Appended;
    Failure failure;                     // when Failed
    std::string character;               // when Unencodable: the first such character (UTF-8)
    Encoding encoding = Encoding::Utf8;  // the encoding the file has (or gets)
};

// Appends one line (UTF-8, without its end) to the file, creating it when
// missing. The file's encoding is settled by reading it through in pieces
// (UTF-8 for an empty or valid UTF-8 file, else Windows-1252) and only its end
// is read for its line-end style: the style of its last line end, CR LF when
// it has none. A line end goes before the line when the file does not end
// with one. So memory stays bounded whatever the file's size.
// A write that fails part-way is taken back: no half line is left.
AppendResult appendLine(const std::string& path, std::string_view lineUtf8);

}  // namespace tarvelo
