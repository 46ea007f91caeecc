#include "database/PrefixLine.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/PosixIo.h"

namespace tarvelo {

namespace {

void appendPadded(std::string& out, std::string_view value, std::size_t width) {
    out += value;
    const std::size_t length = charCount(value);
    if (length < width) out.append(width - length, ' ');
}

bool readAll(int fd, off_t size, std::string& bytes) {
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done,
                                  static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

AppendResult failed(int error) {
    AppendResult result;
    result.status = AppendStatus::Failed;
    result.code = failureCodeForErrno(error);
    return result;
}

}  // namespace

std::string buildPrefixLine(std::string_view prefix, std::string_view dxcc,
                            std::string_view cqZone, std::string_view country,
                            std::string_view lead) {
    std::string line(lead);
    appendPadded(line, prefix, 17);
    line += ' ';
    appendPadded(line, dxcc, 6);
    line += ' ';
    appendPadded(line, cqZone, 2);
    line += "  ";
    line += country;
    line += ' ';
    return toUpperUtf8(line);
}

std::string firstUnencodable(std::string_view utf8, Encoding encoding) {
    for (char32_t c : toU32(utf8)) {
        const std::string one = toUtf8(std::u32string_view(&c, 1));
        if (!encodeFromUtf8(one, encoding)) return one;
    }
    return {};
}

Encoding appendEncoding(std::string_view fileBytes) {
    return fileBytes.empty() ? Encoding::Utf8 : detectEncoding(fileBytes);
}

bool needsLineEndBefore(std::string_view fileBytes) {
    return !fileBytes.empty() && !fileBytes.ends_with('\r') && !fileBytes.ends_with("\r\n");
}

AppendResult appendRecordLine(const std::string& path, std::string_view lineUtf8) {
    FileDescriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    if (file.get() < 0) return failed(errno);

    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return failed(errno);
    if (!S_ISREG(info.st_mode)) return failed(EISDIR);
    std::string existing;
    if (!readAll(file.get(), info.st_size, existing)) return failed(errno ? errno : EIO);

    AppendResult result;
    result.encoding = appendEncoding(existing);
    const std::optional<std::string> encoded = encodeFromUtf8(lineUtf8, result.encoding);
    if (!encoded) {
        result.status = AppendStatus::Unencodable;
        result.character = firstUnencodable(lineUtf8, result.encoding);
        return result;
    }

    std::string data;
    if (needsLineEndBefore(existing)) data += "\r\n";
    data += *encoded;
    data += "\r\n";
    if (!writeAll(file.get(), data) || ::fsync(file.get()) != 0) {
        const int error = errno;
        // Take back what this append wrote, so no half record stays behind.
        if (::ftruncate(file.get(), info.st_size) != 0) {
            // Nothing more can be done; the failure is reported either way.
        }
        return failed(error);
    }
    if (!file.close()) return failed(errno);
    return result;
}

int failureCodeForErrno(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return 76;  // path not found
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return 70;  // permission denied
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return 61;  // disk full
    case EIO:
        return 57;  // device input/output error
    case EMFILE:
    case ENFILE:
        return 67;  // too many files
    default:
        return 75;  // path or file access error
    }
}

}  // namespace tarvelo
