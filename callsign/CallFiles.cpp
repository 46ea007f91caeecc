#include "callsign/CallFiles.h"

#include <sys/stat.h>

#include "callsign/CountryFile.h"
#include "common/Text.h"

namespace tarvelo {

namespace {

// Far above the real files (cty.dat about 330 kB, country.txt about 450 kB).
constexpr std::size_t kCtyLimit = 16u << 20;
constexpr std::size_t kCountryLimit = 64u << 20;

constexpr int kDamaged = kTypeMismatch;  // the file is not in the cty.dat layout

std::string codeText(int code) { return " (error " + std::to_string(code) + ")"; }

// The file's text as UTF-8; a file that already is (the usual case) is not copied.
std::string decoded(std::string bytes) {
    constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    if (!std::string_view(bytes).starts_with(kUtf8Bom) && isValidUtf8(bytes)) return bytes;
    return decodeToUtf8(bytes);
}

}  // namespace

CallFiles loadCallFiles(const std::string& ctyPath, const std::string& countryPath) {
    CallFiles files;
    FileBytes cty = readFileBytes(ctyPath, kCtyLimit);
    if (cty.failure) {
        files.errorCode = cty.failure.code;
        files.message = ctyPath +
                        (cty.failure.code == kFileNotFound ? ": the country file is missing"
                                                           : ": the country file cannot be read") +
                        codeText(cty.failure.code);
        return files;
    }
    // Without a readable country.txt there are simply no prefixes of the user's.
    FileBytes country = readFileBytes(countryPath, kCountryLimit);
    files.resolver.emplace(decoded(std::move(cty.bytes)), decoded(std::move(country.bytes)));
    return files;
}

CallAnswer answerCall(const FileLocations& locations, std::string_view call,
                      std::string_view homeLocator, std::time_t now) {
    CallAnswer answer;
    const CallFiles files =
        loadCallFiles(locations.readPath(kCtyFileName), locations.readPath(kCountryFileName));
    if (!files.resolver) {
        answer.errorCode = files.errorCode;
        answer.message = files.message;
        return answer;
    }
    std::string damage;
    const std::optional<CallMatch> match = files.resolver->resolve(call, &damage);
    if (!damage.empty()) {
        answer.errorCode = kDamaged;
        answer.message = locations.readPath(kCtyFileName) + ": the country file is damaged: " + damage;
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

RefreshResult refreshCountryFiles(const std::string& newCtyPath, const std::string& countryPath,
                                  const std::string& ctyPath) {
    RefreshResult result;
    const auto fail = [&](int code, const std::string& message) {
        result.errorCode = code;
        result.message = message + codeText(code);
        return result;
    };
    // The file, what failed and why: "/x/country.txt: cannot be written: Permission denied".
    const auto failed = [&](const std::string& path, const char* what, const FileFailure& failure) {
        return fail(failure.code, path + what + failure.reason);
    };
    const FileBytes newCty = readFileBytes(newCtyPath, kCtyLimit);
    if (newCty.failure) return failed(newCtyPath, ": cannot be read: ", newCty.failure);
    const CtyData newData = readCtyDat(decodeToUtf8(newCty.bytes));
    if (!newData.error.empty()) return fail(kDamaged, newCtyPath + ": " + newData.error);
    if (ctyPrefixes(newData).empty()) return fail(kDamaged, newCtyPath + ": no prefixes found");

    const FileBytes country = readFileBytes(countryPath, kCountryLimit);
    if (country.failure && country.failure.code != kFileNotFound)
        return failed(countryPath, ": cannot be read: ", country.failure);
    // The cty.dat the present lines came from: a damaged or missing one only
    // means that fewer unmarked lines are known as its own.
    const FileBytes oldCty = readFileBytes(ctyPath, kCtyLimit);
    const CtyData oldData = readCtyDat(decodeToUtf8(oldCty.bytes));

    const Encoding encoding = textFormatOf(country.bytes).encoding;
    const CountryRefresh refresh = refreshCountryText(newData, decodeToUtf8(country.bytes), oldData);
    // A name the file's old encoding cannot hold makes it a UTF-8 file.
    const std::string bytes = encodeFromUtf8(refresh.text, encoding).value_or(refresh.text);
    if (const FileFailure failure = saveFile(countryPath, bytes))
        return failed(countryPath, ": cannot be written: ", failure);
    result.ctyLines = refresh.ctyLines;
    result.keptLines = refresh.keptLines;

    struct stat from {
    }, to{};
    const bool same = ::stat(newCtyPath.c_str(), &from) == 0 && ::stat(ctyPath.c_str(), &to) == 0 &&
                      from.st_dev == to.st_dev && from.st_ino == to.st_ino;
    if (!same) {
        if (const FileFailure failure = saveFile(ctyPath, newCty.bytes))
            return failed(ctyPath, ": cannot be written: ", failure);
    }
    return result;
}

}  // namespace tarvelo
