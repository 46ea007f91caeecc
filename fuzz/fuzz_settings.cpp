// The tarvelo.ini reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "main/IniSettings.h"

using tarvelo::IniField;
using tarvelo::IniReadResult;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const IniReadResult r = tarvelo::ReadIniSettings(bytes);
    REQUIRE(r.fieldsRead >= 0 && r.fieldsRead <= 10);
    REQUIRE(r.failed == (r.failedLine > 0));
    // A file that does not fail holds at least the lines up to 19.
    if (!r.failed) REQUIRE(r.fieldsRead >= 8);
    // It fails on the label or the value line after the last value read.
    if (r.failed && r.fieldsRead == 0) REQUIRE(r.failedLine <= 5);
    if (r.failed && r.fieldsRead > 0)
        REQUIRE(r.failedLine == 2 * r.fieldsRead + 4 || r.failedLine == 2 * r.fieldsRead + 5);
    // Fields not read keep their zero or empty value.
    if (!r.has(IniField::EditorName)) REQUIRE(r.values.EditorName.empty());
    if (!r.has(IniField::CountrySearchNo)) REQUIRE(r.values.CountrySearchNo == 0);
    if (!r.has(IniField::UserFontName)) REQUIRE(r.values.UserFontName.empty());

    // A number line reads back from its own text form.
    const std::string_view firstLine = bytes.substr(0, bytes.find('\r'));
    if (const auto n = tarvelo::ParseIniNumber(firstLine))
        REQUIRE(tarvelo::ParseIniNumber(std::to_string(*n)) == n);
    return 0;
}
