#include "callsign/CallFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "callsign/CountryFile.h"
#include "common/PosixIo.h"
#include "common/Text.h"
#include "database/PrefixLine.h"

namespace tarvelo {

namespace {

// Far above the real files (cty.dat about 330 kB, country.txt about 450 kB).
constexpr std::size_t kCtyLimit = 16u << 20;
constexpr std::size_t kCountryLimit = 64u << 20;

constexpr int kMissingFile = 53;
constexpr int kTooLarge = 7;
constexpr int kCannotOpen = 75;
constexpr int kReadFailure = 57;
constexpr int kDamaged = 13;  // type mismatch: the file is not in the cty.dat layout

std::string codeText(int code) { return " (error " + std::to_string(code) + ")"; }

// The file's text as UTF-8; a file that already is (the usual case) is not copied.
std::string decoded(std::string bytes) {
    constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    if (!std::string_view(bytes).starts_with(kUtf8Bom) && isValidUtf8(bytes)) return bytes;
    return decodeToUtf8(bytes);
}

}  // namespace

FileBytes readFileBytes(const std::string& path, std::size_t limit) {
    FileBytes result;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        result.errorCode = errno == ENOENT || errno == ENOTDIR ? kMissingFile : kCannotOpen;
        return result;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        result.errorCode = kCannotOpen;
        return result;
    }
    if (static_cast<std::size_t>(info.st_size) > limit) {
        result.errorCode = kTooLarge;
        return result;
    }
    result.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < result.bytes.size()) {
        const ssize_t n = ::read(file.get(), result.bytes.data() + done, result.bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.bytes.clear();
            result.errorCode = kReadFailure;
            return result;
        }
        if (n == 0) break;  // the file shrank while it was read
        done += static_cast<std::size_t>(n);
    }
    result.bytes.resize(done);
    return result;
}

CallFiles loadCallFiles(const std::string& ctyPath, const std::string& countryPath) {
    CallFiles files;
    FileBytes cty = readFileBytes(ctyPath, kCtyLimit);
    if (cty.errorCode != 0) {
        files.errorCode = cty.errorCode;
        files.message = ctyPath + (cty.errorCode == kMissingFile ? ": the country file is missing"
                                                                 : ": the country file cannot be read") +
                        codeText(cty.errorCode);
        return files;
    }
    // Without a readable country.txt there are simply no prefixes of the user's.
    FileBytes country = readFileBytes(countryPath, kCountryLimit);
    files.resolver.emplace(decoded(std::move(cty.bytes)), decoded(std::move(country.bytes)));
    return files;
}

CallAnswer answerCall(const std::string& folder, std::string_view call, std::string_view homeLocator,
                      std::time_t now) {
    CallAnswer answer;
    const CallFiles files = loadCallFiles(folder + "/" + kCtyFileName, folder + "/" + kCountryFileName);
    if (!files.resolver) {
        answer.errorCode = files.errorCode;
        answer.message = files.message;
        return answer;
    }
    std::string damage;
    const std::optional<CallMatch> match = files.resolver->resolve(call, &damage);
    if (!damage.empty()) {
        answer.errorCode = kDamaged;
        answer.message = folder + "/" + kCtyFileName + ": the country file is damaged: " + damage;
        return answer;
    }
    if (!match) return answer;
    answer.found = true;
    answer.recordLine = callRecordLine(*match);
    answer.informationLine = callInformationLine(*match, homeLocator, now);
    answer.entityName = callEntityName(*match);
    answer.locator = callLocator(*match);
    return answer;
}

int replaceFile(const std::string& path, std::string_view bytes) {
    const std::string temporary = path + ".new";
    struct stat old {};
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
    if (file.get() < 0) return failureCodeForErrno(errno);
    if (!writeAll(file.get(), bytes) || ::fsync(file.get()) != 0 || !file.close() ||
        ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int code = failureCodeForErrno(errno);
        ::unlink(temporary.c_str());
        return code;
    }
    return 0;
}

RefreshResult refreshCountryFiles(const std::string& newCtyPath, const std::string& countryPath,
                                  const std::string& ctyPath) {
    RefreshResult result;
    const auto fail = [&](int code, const std::string& message) {
        result.errorCode = code;
        result.message = message + codeText(code);
        return result;
    };
    const FileBytes newCty = readFileBytes(newCtyPath, kCtyLimit);
    if (newCty.errorCode != 0) return fail(newCty.errorCode, newCtyPath + ": cannot be read");
    const CtyData newData = readCtyDat(decodeToUtf8(newCty.bytes));
    if (!newData.error.empty()) return fail(kDamaged, newCtyPath + ": " + newData.error);
    if (ctyPrefixes(newData).empty()) return fail(kDamaged, newCtyPath + ": no prefixes found");

    const FileBytes country = readFileBytes(countryPath, kCountryLimit);
    if (country.errorCode != 0 && country.errorCode != kMissingFile)
        return fail(country.errorCode, countryPath + ": cannot be read");
    // The cty.dat the present lines came from: a damaged or missing one only
    // means that fewer unmarked lines are known as its own.
    const FileBytes oldCty = readFileBytes(ctyPath, kCtyLimit);
    const CtyData oldData = readCtyDat(decodeToUtf8(oldCty.bytes));

    const Encoding encoding = appendEncoding(country.bytes);
    const CountryRefresh refresh =
        refreshCountryText(newData, decodeToUtf8(country.bytes), oldData);
    // A name the file's old encoding cannot hold makes it a UTF-8 file.
    const std::string bytes =
        encodeFromUtf8(refresh.text, encoding).value_or(refresh.text);
    if (const int code = replaceFile(countryPath, bytes); code != 0)
        return fail(code, countryPath + ": cannot be written");
    result.ctyLines = refresh.ctyLines;
    result.keptLines = refresh.keptLines;

    struct stat from {}, to {};
    const bool same = ::stat(newCtyPath.c_str(), &from) == 0 && ::stat(ctyPath.c_str(), &to) == 0 &&
                      from.st_dev == to.st_dev && from.st_ino == to.st_ino;
    if (!same) {
        if (const int code = replaceFile(ctyPath, newCty.bytes); code != 0)
            return fail(code, ctyPath + ": cannot be written");
    }
    return result;
}

}  // namespace tarvelo
