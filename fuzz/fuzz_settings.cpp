// The settings readers on arbitrary bytes: tarvelo.ini, and the per-user store
// with one value set in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "common/UserStore.h"
#include "main/IniSettings.h"

using tarvelo::IniField;
using tarvelo::IniReadResult;
using tarvelo::UserStore;

namespace {

// Sets a text in the store: afterwards the store reads it back, or refused it
// and is as it was; setting it again changes nothing.
void checkStoreEdit(UserStore store, std::string_view section, std::string_view key,
                    std::string_view text) {
    const std::string before = store.bytes();
    const UserStore::Edit edit = store.setValue(section, key, text);
    if (edit == UserStore::Edit::Refused) {
        REQUIRE(store.bytes() == before);
        return;
    }
    REQUIRE(store.value(section, key) == text);
    REQUIRE((edit == UserStore::Edit::Unchanged) == (store.bytes() == before));
    REQUIRE(store.setValue(section, key, text) == UserStore::Edit::Unchanged);
    // What was written reads the same from the bytes alone.
    REQUIRE(UserStore(store.bytes()).value(section, key) == text);
}

// A section reads as its keys do one by one.
void checkSection(const UserStore& store, std::string_view section) {
    for (const auto& [key, text] : store.sectionValues(section)) REQUIRE(store.value(section, key) == text);
}

void checkUserStore(std::string_view bytes) {
    const UserStore store{std::string(bytes)};
    (void)store.value("Tarvelo", "Path");
    (void)store.value("", "k");
    checkSection(store, "Tarvelo");
    checkSection(store, "");
    const std::string_view text = bytes.substr(bytes.empty() ? 0 : 1, bytes.empty() ? 0 : bytes[0] & 31);
    checkStoreEdit(store, "Tarvelo", "Path", text);
    checkStoreEdit(store, "Tarvelo map window", "k/e y", text);
    // Any text goes into an empty store.
    UserStore empty;
    REQUIRE(empty.setValue("T", "k", bytes) == UserStore::Edit::Changed);
    REQUIRE(empty.value("T", "k") == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkUserStore(bytes);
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
