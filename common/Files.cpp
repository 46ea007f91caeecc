#include "common/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <cstdlib>
#include <memory>
#include <random>
#include <sys/mman.h>
#include <sys/stat.h>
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

FileFailure failureOf(int code, int error) { return {code, std::strerror(error)}; }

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
    for (int attempt = 0; attempt < 100; ++attempt) {
        newPath = path + ".new-" + std::to_string(random() % 1000000000u);
        const int fd = ::open(newPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Writes the bytes over the file itself: the fallback for a folder that takes
// no new file.
FileFailure writeInPlace(const std::string& path, std::string_view bytes) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (file.get() < 0) return writeFailure(errno);
    if (!writeAll(file.get(), bytes) || ::ftruncate(file.get(), static_cast<off_t>(bytes.size())) != 0 ||
        ::fsync(file.get()) != 0)
        return writeFailure(errno);
    if (!file.close()) return writeFailure(errno);
    return {};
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

FileFailure writeFailure(int error) { return failureOf(failureCodeForErrno(error), error); }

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

MappedFile::MappedFile(const std::string& path) {
    // Not blocking in open: a named pipe in the file's place is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        void* data = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) {
            data_ = data;
            size_ = static_cast<std::size_t>(info.st_size);
        }
    }
    ::close(fd);
}

MappedFile::~MappedFile() {
    if (data_) ::munmap(data_, size_);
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
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        const int error = errno;
        failure_ =
            failureOf(error == ENOENT || error == ENOTDIR ? kFileNotFound : kPathFileAccessError, error);
        return;
    }
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        failure_ = failureOf(kPathFileAccessError, EISDIR);
    }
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
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        if (std::uintmax_t(info.st_size) > maxBytes) return tooLarge();
        result.bytes.reserve(std::size_t(info.st_size));
    }
    // In pieces, so a file that grows while read (or a device that tells no
    // size) is stopped at the limit all the same.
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

FileFailure saveFile(const std::string& path, std::string_view bytes) {
    const std::string target = saveTarget(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) return writeFailure(EISDIR);

    std::string newPath;
    FileDescriptor file(createNewFileBeside(target, newPath));
    if (file.get() < 0) {
        const int error = errno;
        // The folder takes no new file: a file that may be written is written in place.
        if (exists && (error == EACCES || error == EPERM || error == EROFS) &&
            ::access(target.c_str(), W_OK) == 0)
            return writeInPlace(target, bytes);
        return writeFailure(error);
    }
    const auto discard = [&](int error) {
        ::unlink(newPath.c_str());
        return writeFailure(error);
    };
    if (exists && ::fchmod(file.get(), old.st_mode & 07777) != 0) return discard(errno);
    if (!writeAll(file.get(), bytes) || ::fsync(file.get()) != 0) return discard(errno);
    if (!file.close()) return discard(errno);
    if (::rename(newPath.c_str(), target.c_str()) != 0) return discard(errno);
    // The folder's entry is as lasting as the file's bytes.
    if (const int folder = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

void refuseNewFilesForTesting(int error) { newFileRefusal.store(error); }

AppendResult appendLine(const std::string& path, std::string_view lineUtf8) {
    AppendResult result;
    const auto failed = [&](FileFailure why) {
        result.status = AppendStatus::Failed;
        result.failure = std::move(why);
        return result;
    };
    FileDescriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    if (file.get() < 0) return failed(writeFailure(errno));
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return failed(writeFailure(errno));
    if (!S_ISREG(info.st_mode)) return failed(writeFailure(EISDIR));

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
