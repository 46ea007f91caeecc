#include "common/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <pwd.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <unistd.h>

#include "common/PosixIo.h"

namespace tarvelo {

namespace {

constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
// Enough of a file's end to find its last line end in nearly every file; a
// longer last line is looked through piece by piece.
constexpr std::size_t kTailBytes = 64 * 1024;
// The largest shipped file copied for the user: far beyond any database.
constexpr std::size_t kLargestCopiedFile = std::size_t{256} << 20;

std::atomic<int> newFileRefusal{0};
// Far beyond the longest refresh of a large database.
constexpr int kLockWaitMilliseconds = 60000;
std::atomic<int> lockWaitMilliseconds{kLockWaitMilliseconds};
std::atomic<void (*)(const std::string&)> stepHook{nullptr};

// New files of saves: "<name>.tarvelo-<process>-<number>.tmp".
constexpr std::string_view kNewFileMark = ".tarvelo-";
constexpr std::string_view kNewFileEnd = ".tmp";
// The journal of a replacement of several files, in their folder.
constexpr std::string_view kJournalName = ".tarvelo-replacing";
constexpr std::size_t kJournalLimit = 64 * 1024;
// A new file this old is left over, whoever made it.
constexpr auto kStaleAge = std::chrono::hours(24);

Failure failureOf(int code, int error) { return {code, std::strerror(error)}; }
Failure notRegularFile() { return {kPathFileAccessError, kNotRegularFile}; }

void step(const std::string& what) {
    if (const auto hook = stepHook.load()) hook(what);
}

// Reads up to n bytes at offset; fewer only at the file's end. -1 on failure.
ssize_t readAt(int fd, char* buffer, std::size_t n, off_t offset) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd, buffer + done, n - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string joinPath(const std::string& folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    return folder.back() == '/' ? folder + std::string(name) : folder + "/" + std::string(name);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void syncFolder(const std::string& folder) {
    if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Opens a file without waiting on a pipe or a device, and keeps it only when it
// is a regular file. -1 with the failure set otherwise: for reading (O_RDONLY)
// a missing file is kFileNotFound, for writing the code of the system error.
int openRegularFile(const std::string& path, int flags, Failure& failure, struct stat& info) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        if ((flags & O_ACCMODE) != O_RDONLY)
            failure = writeFailure(error);
        else
            failure = failureOf(error == ENOENT || error == ENOTDIR ? kFileNotFound : kPathFileAccessError,
                                error);
        return -1;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        failure = folder ? failureOf(kPathFileAccessError, EISDIR) : notRegularFile();
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// The process that made a new file of a save, from its name; 0 for any other name.
pid_t newFileMaker(std::string_view name) {
    if (!name.ends_with(kNewFileEnd)) return 0;
    name.remove_suffix(kNewFileEnd.size());
    const std::size_t mark = name.rfind(kNewFileMark);
    if (mark == std::string_view::npos || mark == 0) return 0;
    const std::string_view rest = name.substr(mark + kNewFileMark.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return 0;
    pid_t pid = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (i == dash) continue;
        if (rest[i] < '0' || rest[i] > '9') return 0;
        if (i < dash && pid < 100000000) pid = pid * 10 + (rest[i] - '0');
    }
    return pid;
}

// A name as compared ignoring case: decoded and upper-cased.
std::string caseKey(std::string_view name) { return toUpperUtf8(textToUtf8(name)); }

bool endsWithIgnoringCase(std::string_view name, std::string_view ending) {
    return name.size() >= ending.size() &&
           caseKey(name.substr(name.size() - ending.size())) == caseKey(ending);
}

// The entries of a folder other than "." and "..", in no order.
std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    return names;
}

// The file a save replaces: a link is followed to the file it names.
std::string saveTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    const std::unique_ptr<char, void (*)(void*)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;
}

// Creates a new file beside path under a name of its own; -1 with errno set.
int createNewFileBeside(const std::string& path, std::string& newPath) {
    if (const int refusal = newFileRefusal.load()) {
        errno = refusal;
        return -1;
    }
    std::random_device random;
    const std::string stem = path + std::string(kNewFileMark) + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        newPath = stem + std::to_string(random() % 1000000000u) + std::string(kNewFileEnd);
        const int fd = ::open(newPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Writes all of data at offset 0 and cuts the file there.
bool writeWhole(int fd, std::string_view data) {
    return ::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, data) &&
           ::ftruncate(fd, static_cast<off_t>(data.size())) == 0 && ::fsync(fd) == 0;
}

// A file written over itself: the fallback for a folder that takes no new
// file. Its old bytes are kept so a failure (here or in a later file of the
// same set) can put them back.
class InPlaceFile {
public:
    explicit InPlaceFile(const std::string& path) {
        struct stat info {};
        file_ = std::make_unique<FileDescriptor>(
            openRegularFile(path, O_RDWR, failure_, info));
        if (file_->get() < 0) return;
        old_.resize(static_cast<std::size_t>(info.st_size));
        if (readAt(file_->get(), old_.data(), old_.size(), 0) != static_cast<ssize_t>(old_.size()))
            failure_ = failureOf(kDeviceIoError, EIO);
    }
    const Failure& failure() const { return failure_; }

    Failure write(std::string_view bytes) {
        const int fd = file_->get();
        // The room first: a disk that cannot hold the new bytes leaves the file untouched.
        if (bytes.size() > old_.size()) {
            if (const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()))) {
                if (::ftruncate(fd, static_cast<off_t>(old_.size())) != 0) {
                    // The size is the old one unless the reservation grew it; nothing more to do.
                }
                return writeFailure(error);
            }
        }
        if (writeWhole(fd, bytes)) return {};
        const int error = errno;
        restore();
        return writeFailure(error);
    }
    // The old bytes back, which the reserved room always takes.
    void restore() {
        if (!writeWhole(file_->get(), old_)) {
            // Nothing more can be done here; the failure that led here is reported.
        }
    }

private:
    std::unique_ptr<FileDescriptor> file_;
    std::string old_;
    Failure failure_;
};

struct HeldFolder {
    dev_t device;
    ino_t inode;
    int fd;
    int holds;
};

std::mutex heldMutex;
std::list<HeldFolder> heldFolders;  // stable addresses: a FolderLock keeps one

std::string journalPath(const std::string& folder) { return joinPath(folder, kJournalName); }

// The journal's pairs of new file and the file it replaces, both names in the
// folder. Empty for a journal that is missing or not one this program wrote.
std::vector<std::pair<std::string, std::string>> readJournal(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> pairs;
    Failure failure;
    struct stat info {};
    FileDescriptor file(openRegularFile(journalPath(folder), O_RDONLY, failure, info));
    if (file.get() < 0 || std::uintmax_t(info.st_size) > kJournalLimit) return pairs;
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    if (readAt(file.get(), text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) return pairs;
    forEachLine(text, [&](std::string_view line) {
        const std::size_t slash = line.find('/');
        if (slash == std::string_view::npos) return;
        std::string from(line.substr(0, slash));
        std::string to(line.substr(slash + 1));
        // Only a new file of a save may take the place of a file of this folder.
        if (newFileMaker(from) == 0 || to.empty() || to == "." || to == ".." ||
            to.find('/') != std::string::npos || to == kJournalName)
            return;
        pairs.emplace_back(std::move(from), std::move(to));
    });
    return pairs;
}

// Puts in place every new file a journal names that is not yet in place, then
// removes the journal. Runs with the folder's lock held.
void completeReplacementLocked(const std::string& folder) {
    const std::string journal = journalPath(folder);
    struct stat info {};
    if (::lstat(journal.c_str(), &info) != 0) return;
    for (const auto& [from, to] : readJournal(folder)) {
        const std::string fromPath = joinPath(folder, from);
        if (::lstat(fromPath.c_str(), &info) == 0 &&
            ::rename(fromPath.c_str(), joinPath(folder, to).c_str()) != 0)
            return;  // tried again by the next one to lock the folder
    }
    syncFolder(folder);
    ::unlink(journal.c_str());
    syncFolder(folder);
}

// Removes the new files of saves that no living process is writing, or that
// are older than a day. Runs with the folder's lock held.
void removeStaleNewFiles(const std::string& folder) {
    struct stat info {};
    // A journal that could not be completed still needs its new files.
    if (::lstat(journalPath(folder).c_str(), &info) == 0) return;
    const auto now = std::chrono::system_clock::now();
    for (const std::string& name : folderEntries(folder)) {
        const pid_t maker = newFileMaker(name);
        if (maker == 0) continue;
        const std::string path = joinPath(folder, name);
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        const auto modified = std::chrono::system_clock::from_time_t(info.st_mtime);
        const bool makerGone = maker != ::getpid() && ::kill(maker, 0) != 0 && errno == ESRCH;
        if (makerGone || now - modified > kStaleAge) ::unlink(path.c_str());
    }
}

// The style of the file's last line end, reading only its end, piece by piece
// backwards while no line end is found.
std::optional<LineEnding> lastLineEndingOf(int fd, off_t size, std::string& piece) {
    off_t end = size;
    while (end > 0) {
        const off_t start = std::max<off_t>(0, end - static_cast<off_t>(kTailBytes));
        piece.resize(static_cast<std::size_t>(end - start));
        if (readAt(fd, piece.data(), piece.size(), start) != static_cast<ssize_t>(piece.size()))
            return std::nullopt;
        const std::size_t last = piece.find_last_of("\r\n");
        // A LF at the piece's start may end a CR LF: look again with the byte before it.
        if (last != std::string::npos && (last > 0 || start == 0)) return lastLineEnding(piece);
        end = last == std::string::npos ? start : start + 1;
    }
    return std::nullopt;
}

}  // namespace

FolderLock FolderLock::forFile(const std::string& path) { return FolderLock(folderOf(saveTarget(path))); }

FolderLock::FolderLock(const std::string& folder) : FolderLock(folder, true) {}

FolderLock FolderLock::tryFolder(const std::string& folder) { return FolderLock(folder, false); }

FolderLock::FolderLock(const std::string& folder, bool wait) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        failure_ = writeFailure(errno);
        return;
    }
    const std::lock_guard guard(heldMutex);
    for (HeldFolder& held : heldFolders) {
        if (held.device == info.st_dev && held.inode == info.st_ino) {
            ++held.holds;
            key_ = &held;
            return;
        }
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        failure_ = writeFailure(errno);
        return;
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(lockWaitMilliseconds.load());
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR) continue;
        // A file system that takes no lock on a folder (some network ones):
        // the writers there go unlocked rather than not at all.
        if (error == ENOLCK || error == EBADF || error == EINVAL || error == EOPNOTSUPP) break;
        if (error != EWOULDBLOCK || !wait || std::chrono::steady_clock::now() >= giveUp) {
            ::close(fd);
            failure_ = error == EWOULDBLOCK
                           ? Failure{kPermissionDenied, "another program is writing in this folder"}
                           : writeFailure(error);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    key_ = &heldFolders.emplace_back(HeldFolder{info.st_dev, info.st_ino, fd, 1});
    completeReplacementLocked(folder);
    removeStaleNewFiles(folder);
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : key_(std::exchange(other.key_, nullptr)), failure_(std::move(other.failure_)) {}

FolderLock::~FolderLock() {
    if (!key_) return;
    const std::lock_guard guard(heldMutex);
    auto* held = static_cast<HeldFolder*>(key_);
    if (--held->holds > 0) return;
    ::close(held->fd);  // releases the lock
    heldFolders.remove_if([&](const HeldFolder& entry) { return &entry == held; });
}

void setLockWaitForTesting(int milliseconds) {
    lockWaitMilliseconds.store(milliseconds > 0 ? milliseconds : kLockWaitMilliseconds);
}

void completeInterruptedReplacement(const std::string& folder) {
    struct stat info {};
    if (::lstat(journalPath(folder).c_str(), &info) != 0) return;
    // Taking the lock completes it; a writer that holds it now completes it itself.
    const FolderLock lock = FolderLock::tryFolder(folder);
}

void setFileStepHookForTesting(void (*hook)(const std::string& step)) { stepHook.store(hook); }

int failureCodeForErrno(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return kPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY: return kPermissionDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return kDiskFull;
        case EIO: return kDeviceIoError;
        case EMFILE:
        case ENFILE: return kTooManyFiles;
        default: return kPathFileAccessError;
    }
}

Failure writeFailure(int error) { return failureOf(failureCodeForErrno(error), error); }

std::optional<std::string> findInFolder(const std::string& folder, std::string_view name) {
    std::string inFolder = folder;
    std::string_view last = name;
    if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos) {
        const std::string_view part = name.substr(0, slash);
        inFolder =
            name.starts_with('/') ? (slash == 0 ? "/" : std::string(part)) : joinPath(folder, part);
        last = name.substr(slash + 1);
    }
    const std::string exact = joinPath(inFolder, last);
    struct stat info {};
    if (::lstat(exact.c_str(), &info) == 0) return exact;
    if (last.empty()) return std::nullopt;
    const std::string key = caseKey(last);
    std::optional<std::string> first;
    for (std::string& entry : folderEntries(inFolder))
        if (caseKey(entry) == key && (!first || entry < *first)) first = std::move(entry);
    if (!first) return std::nullopt;
    return joinPath(inFolder, *first);
}

FileLocations::FileLocations(std::string programFolder) : programFolder_(std::move(programFolder)) {}

FileLocations::FileLocations(std::string programFolder, std::string userFolder)
    : programFolder_(std::move(programFolder)), userFolder_(std::move(userFolder)) {}

FileLocations FileLocations::forUser(std::string programFolder) {
    // Decided once, for the folder: a writable one keeps everything, as a
    // build or a portable copy always has. Only a folder that refuses this
    // user is an installed one; a missing folder names its files in failures.
    if (::access(programFolder.c_str(), W_OK) == 0 || (errno != EACCES && errno != EROFS))
        return FileLocations(std::move(programFolder));
    return FileLocations(std::move(programFolder), userDataFolder());
}

namespace {

// $variable/tarvelo when the variable holds an absolute path, else
// ~/fallback/tarvelo.
std::string userFolder(const char* variable, std::string_view fallback) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return joinPath(value, "tarvelo");
    std::string home;
    if (const char* homeValue = std::getenv("HOME"); homeValue && homeValue[0] != '\0') {
        home = homeValue;
    } else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) {
        home = user->pw_dir;
    }
    return joinPath(joinPath(home, fallback), "tarvelo");
}

}  // namespace

std::string userDataFolder() { return userFolder("XDG_DATA_HOME", ".local/share"); }

std::string userCacheFolder() { return userFolder("XDG_CACHE_HOME", ".cache"); }

std::optional<std::string_view> MemoryBytes::read(std::uint64_t at, std::uint64_t n) const {
    if (at > bytes_.size() || n > bytes_.size() - at) return std::nullopt;
    return bytes_.substr(at, n);
}

namespace {
constexpr std::uint64_t kPageBytes = 4096;

// Exactly n bytes at `at`, or nothing.
std::optional<std::string> readExactly(int fd, std::uint64_t at, std::uint64_t n) {
    std::string bytes(n, '\0');
    std::uint64_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd, bytes.data() + done, n - done, static_cast<off_t>(at + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        done += static_cast<std::uint64_t>(got);
    }
    return bytes;
}
}  // namespace

PagedFile::PagedFile(const std::string& path) {
    // Not blocking in open: a named pipe in the file's place is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        fd_ = fd;
        size_ = static_cast<std::uint64_t>(info.st_size);
    } else {
        ::close(fd);
    }
}

PagedFile::~PagedFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string_view> PagedFile::read(std::uint64_t at, std::uint64_t n) const {
    if (fd_ < 0 || at > size_ || n > size_ - at) return std::nullopt;
    const std::uint64_t page = at / kPageBytes;
    if ((at + n - (n > 0)) / kPageBytes != page) {
        std::optional<std::string> span = readExactly(fd_, at, n);
        if (!span) return std::nullopt;
        return std::string_view(spans_.emplace_back(std::move(*span)));
    }
    auto it = pages_.find(page);
    if (it == pages_.end()) {
        std::optional<std::string> bytes =
            readExactly(fd_, page * kPageBytes, std::min(kPageBytes, size_ - page * kPageBytes));
        if (!bytes) return std::nullopt;  // cut short since it was opened
        it = pages_.emplace(page, std::move(*bytes)).first;
    }
    return std::string_view(it->second).substr(at - page * kPageBytes, n);
}

std::string saveStartFolder(const std::string& remembered, const std::string& pictures,
                            const std::string& home) {
    for (const std::string* folder : {&remembered, &pictures}) {
        struct stat info {};
        if (!folder->empty() && ::stat(folder->c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            return *folder;
    }
    return home;
}

std::string FileLocations::readPath(std::string_view name) const {
    if (!userFolder_.empty() && !name.starts_with('/'))
        if (auto copy = findInFolder(userFolder_, name)) return *copy;
    return findInFolder(programFolder_, name)
        .value_or(name.starts_with('/') ? std::string(name) : joinPath(programFolder_, name));
}

std::string FileLocations::writePath(std::string_view name) const {
    if (userFolder_.empty() || name.starts_with('/')) return readPath(name);
    return findInFolder(userFolder_, name).value_or(joinPath(userFolder_, name));
}

WriteTarget FileLocations::prepareWrite(std::string_view name, bool copyShipped) const {
    WriteTarget target{writePath(name), {}};
    if (userFolder_.empty() || name.starts_with('/')) return target;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(target.path).parent_path(), error);
    if (error) {
        target.failure = writeFailure(error.value());
        return target;
    }
    // Looked for and copied under the lock, so two programs never both copy.
    const FolderLock lock = FolderLock::forFile(target.path);
    if (lock.failure()) {
        target.failure = lock.failure();
        return target;
    }
    struct stat info {};
    if (!copyShipped || ::lstat(target.path.c_str(), &info) == 0) return target;
    const std::optional<std::string> shipped = findInFolder(programFolder_, name);
    if (!shipped) return target;
    FileBytes bytes = readFileBytes(*shipped, kLargestCopiedFile);
    target.failure = bytes.failure ? bytes.failure : saveFile(target.path, bytes.bytes);
    return target;
}

std::vector<std::string> FileLocations::listFiles(const std::vector<std::string_view>& endings) const {
    std::vector<std::pair<std::string, std::string>> found;  // key, name
    for (const std::string* folder : {&userFolder_, &programFolder_}) {
        if (folder->empty()) continue;
        for (std::string& name : folderEntries(*folder)) {
            if (std::none_of(endings.begin(), endings.end(), [&](std::string_view ending) {
                    return endsWithIgnoringCase(name, ending);
                }))
                continue;
            struct stat info {};
            if (::stat(joinPath(*folder, name).c_str(), &info) != 0 || S_ISDIR(info.st_mode)) continue;
            std::string key = caseKey(name);
            // The user's copy stands for the shipped file of the same name.
            if (std::any_of(found.begin(), found.end(),
                            [&](const auto& entry) { return entry.first == key; }))
                continue;
            found.emplace_back(std::move(key), std::move(name));
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto& entry : found) names.push_back(std::move(entry.second));
    return names;
}

InputFile::InputFile(const std::string& path) {
    completeInterruptedReplacement(folderOf(path));
    struct stat info {};
    fd_ = openRegularFile(path, O_RDONLY, failure_, info);
    if (fd_ >= 0) size_ = static_cast<std::uintmax_t>(info.st_size);
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t InputFile::read(char* buffer, std::size_t n) {
    if (fd_ < 0) return 0;
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, n);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno == EINTR) continue;
        failure_ = failureOf(kDeviceIoError, errno);
        return 0;
    }
}

bool InputFile::rewind() {
    if (fd_ >= 0 && ::lseek(fd_, 0, SEEK_SET) == 0) return true;
    failure_ = failureOf(kDeviceIoError, fd_ >= 0 ? errno : EBADF);
    return false;
}

FileBytes readFileBytes(const std::string& path, std::size_t maxBytes) {
    FileBytes result;
    const auto tooLarge = [&] {
        result.bytes.clear();
        result.failure = {kFileTooLarge,
                          "larger than " + std::to_string(maxBytes) + " bytes, the most read here"};
        return result;
    };
    InputFile file(path);
    if (!file.isOpen()) {
        result.failure = file.failure();
        return result;
    }
    // A file that tells a larger size is refused before a byte is read.
    if (file.size() > maxBytes) return tooLarge();
    result.bytes.reserve(std::size_t(file.size()));
    // In pieces, so a file that grows while read (or one of the system's files
    // that tell no size) is stopped at the limit all the same.
    char piece[64 * 1024];
    for (;;) {
        const std::size_t n = file.read(piece, sizeof piece);
        if (file.failure()) {
            result.failure = file.failure();
            result.bytes.clear();
            return result;
        }
        if (n == 0) return result;
        if (n > maxBytes - result.bytes.size()) return tooLarge();
        result.bytes.append(piece, n);
    }
}

TextFormat textFormatOf(std::string_view bytes) {
    return {detectEncoding(bytes), firstLineEnding(bytes).value_or(LineEnding::CrLf)};
}

TextFileRead readTextFile(const std::string& path, std::size_t maxBytes) {
    FileBytes file = readFileBytes(path, maxBytes);
    TextFileRead result;
    result.failure = std::move(file.failure);
    if (result.failure) return result;
    result.format = textFormatOf(file.bytes);
    result.text = decodeToUtf8(file.bytes);
    return result;
}

namespace {

struct Replacement {
    std::string target;  // the file replaced, a link followed
    std::string_view bytes;
    std::string newPath;
};

// Writes each file over itself; a failure puts the files written before back.
Failure replaceInPlace(const std::vector<Replacement>& files) {
    std::vector<std::unique_ptr<InPlaceFile>> written;
    for (const Replacement& file : files) {
        auto inPlace = std::make_unique<InPlaceFile>(file.target);
        Failure failure = inPlace->failure() ? inPlace->failure() : inPlace->write(file.bytes);
        if (failure) {
            for (const auto& done : written) done->restore();
            return failure;
        }
        written.push_back(std::move(inPlace));
    }
    return {};
}

// Why a file cannot be replaced by a save: a folder, a pipe or a device in its place.
Failure unreplaceable(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return writeFailure(EISDIR);
    if (!S_ISREG(info.st_mode)) return notRegularFile();
    return {};
}

Failure replaceSet(std::vector<Replacement> files) {
    if (files.empty()) return {};
    const std::string folder = folderOf(files.front().target);
    std::vector<struct stat> old(files.size());
    std::vector<bool> exists(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        exists[i] = ::stat(files[i].target.c_str(), &old[i]) == 0;
        if (exists[i])
            if (Failure failure = unreplaceable(old[i])) return failure;
    }
    const FolderLock lock(folder);
    if (lock.failure()) return lock.failure();

    const auto discard = [&](int error) {
        for (const Replacement& file : files)
            if (!file.newPath.empty()) ::unlink(file.newPath.c_str());
        return writeFailure(error);
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        Replacement& file = files[i];
        FileDescriptor fd(createNewFileBeside(file.target, file.newPath));
        if (fd.get() < 0) {
            const int error = errno;
            file.newPath.clear();
            // The folder takes no new file: files that may be written are written in place.
            if (std::all_of(exists.begin(), exists.end(), [](bool e) { return e; }) &&
                (error == EACCES || error == EPERM || error == EROFS)) {
                discard(0);
                return replaceInPlace(files);
            }
            return discard(error);
        }
        if (exists[i] && ::fchmod(fd.get(), old[i].st_mode & 07777) != 0) return discard(errno);
        if (!writeAll(fd.get(), file.bytes) || ::fsync(fd.get()) != 0) return discard(errno);
        if (!fd.close()) return discard(errno);
        step("written " + nameOf(file.target));
    }
    const bool journaled = files.size() > 1;
    if (journaled) {
        std::string journal;
        for (const Replacement& file : files)
            journal += nameOf(file.newPath) + "/" + nameOf(file.target) + "\n";
        std::string newJournal;
        FileDescriptor fd(createNewFileBeside(journalPath(folder), newJournal));
        if (fd.get() < 0) return discard(errno);
        const bool written = writeAll(fd.get(), journal) && ::fsync(fd.get()) == 0 && fd.close();
        if (!written || ::rename(newJournal.c_str(), journalPath(folder).c_str()) != 0) {
            const int error = errno;
            ::unlink(newJournal.c_str());
            return discard(error);
        }
        syncFolder(folder);
        step("journal");
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (::rename(files[i].newPath.c_str(), files[i].target.c_str()) != 0) {
            const int error = errno;
            // None replaced yet: the set stays wholly old. Else the journal
            // stays, and the next one to lock the folder completes it.
            if (i == 0) {
                if (journaled) ::unlink(journalPath(folder).c_str());
                return discard(error);
            }
            return writeFailure(error);
        }
        step("replaced " + nameOf(files[i].target));
    }
    // The folder's entries are as lasting as the files' bytes.
    syncFolder(folder);
    if (journaled) {
        ::unlink(journalPath(folder).c_str());
        syncFolder(folder);
    }
    return {};
}

}  // namespace

Failure saveFile(const std::string& path, std::string_view bytes) {
    return replaceSet({{saveTarget(path), bytes, {}}});
}

Failure replaceFiles(const std::vector<NewFile>& files) {
    std::vector<Replacement> set;
    for (const NewFile& file : files) {
        set.push_back({saveTarget(file.path), file.bytes, {}});
        struct stat info {};
        if (::stat(set.back().target.c_str(), &info) == 0)
            if (Failure failure = unreplaceable(info)) return failure;
    }
    // One journal stands for one folder; files of several (a link to another
    // folder) are replaced one by one.
    if (std::any_of(set.begin(), set.end(),
                    [&](const Replacement& r) { return folderOf(r.target) != folderOf(set.front().target); })) {
        for (Replacement& file : set)
            if (Failure failure = replaceSet({file})) return failure;
        return {};
    }
    return replaceSet(std::move(set));
}

void refuseNewFilesForTesting(int error) { newFileRefusal.store(error); }

AppendResult appendLine(const std::string& path, std::string_view lineUtf8) {
    AppendResult result;
    const auto failed = [&](Failure why) {
        result.status = AppendStatus::Failed;
        result.failure = std::move(why);
        return result;
    };
    // Read and written under the folder's lock, so a refresh cannot replace
    // the file between this append's read and its write.
    const FolderLock lock = FolderLock::forFile(path);
    if (lock.failure()) return failed(lock.failure());
    struct stat info {};
    Failure opening;
    FileDescriptor file(openRegularFile(path, O_RDWR | O_CREAT | O_APPEND, opening, info));
    if (file.get() < 0) return failed(opening);

    // The encoding: the whole file streamed through, one piece at a time.
    std::string piece(kPieceBytes, '\0');
    Utf8Validator utf8;
    for (off_t offset = 0; offset < info.st_size && utf8.validSoFar();) {
        const ssize_t n = readAt(file.get(), piece.data(), piece.size(), offset);
        if (n <= 0) return failed(failureOf(kDeviceIoError, n < 0 ? errno : EIO));
        utf8.feed(piece.data(), static_cast<std::size_t>(n));
        offset += n;
    }
    result.encoding = info.st_size == 0 || utf8.validAtEnd() ? Encoding::Utf8 : Encoding::Windows1252;
    const std::optional<std::string> encoded = encodeFromUtf8(lineUtf8, result.encoding);
    if (!encoded) {
        result.status = AppendStatus::Unencodable;
        result.character = firstUnencodable(lineUtf8, result.encoding);
        return result;
    }

    // The line end: the file's last one; before the line when the file lacks one at its end.
    const std::optional<LineEnding> last = lastLineEndingOf(file.get(), info.st_size, piece);
    const std::string_view end = lineEndText(last.value_or(LineEnding::CrLf));
    char lastByte = '\n';
    if (info.st_size > 0 && readAt(file.get(), &lastByte, 1, info.st_size - 1) != 1)
        return failed(failureOf(kDeviceIoError, EIO));
    std::string data;
    if (!isLineEndByte(lastByte)) data += end;
    data += *encoded;
    data += end;
    if (!writeAll(file.get(), data) || ::fsync(file.get()) != 0) {
        const int error = errno;
        // Take back what this append wrote, so no half line stays behind.
        if (::ftruncate(file.get(), info.st_size) != 0) {
            // Nothing more can be done; the failure is reported either way.
        }
        return failed(writeFailure(error));
    }
    if (!file.close()) return failed(writeFailure(errno));
    return result;
}

}  // namespace tarvelo
