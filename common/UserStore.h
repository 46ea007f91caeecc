#pragma once
// The per-user store: one settings file per maker ($XDG_CONFIG_HOME/Vemtu.conf),
// sections of text values, in the layout the Qt settings library uses on Linux,
// so that what either writes the other reads the same. Plain C++: the launcher
// reads it without the window toolkit, the window program reads and writes it
// through Services.
//
// The layout, as far as texts need it: "[section]" lines ("General" holds the
// keys outside any section, a section of that name is "%General"); "key=value"
// lines, ';' starts a comment. Keys and section names write a character other
// than a letter, digit, '_', '-' or '.' as %XX (up to 0xFF) or %UXXXX, and '/'
// as '\'. A value is written in UTF-8 with C escapes for '"', '\' and control
// characters (\xN, hex, lower case), in double quotes when it holds ';', ',' or
// '=' or begins or ends with a blank; a value beginning with '@' gets a second
// '@', one holding a NUL is written as "@String(...)". Unquoted commas make a
// list, and "@Type(...)" other kinds of value, neither of which is a text.
//
// Editing changes only the value it sets: other keys, sections, comments and
// line ends stay as they are. Malformed lines are kept and skipped, as the
// settings library skips them.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Failure.h"

namespace tarvelo {

// The store file of a maker: $XDG_CONFIG_HOME when it is an absolute path, else
// ~/.config, then the maker's name and ".conf"; empty when there is no home
// folder.
std::string userStoreFile(std::string_view maker);

class UserStore {
public:
    // The bytes of a store file; any bytes are taken.
    explicit UserStore(std::string bytes = {});

    // The text of key in section; nullopt when there is none, or the value
    // there is not a text (a list, "@Invalid()" and other kinds). The last of
    // several entries of one key holds, as in the settings library.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // The texts of a section by key, as value() reads each of them.
    std::map<std::string, std::string> sectionValues(std::string_view section) const;

    enum class Edit {
        Unchanged,  // the store already held the value: nothing to write
        Changed,
        Refused,    // the file's lines would not read back as set (a quote or
                    // a '\' left open by a hand edit swallows what follows)
    };
    // Sets key in section to a text (UTF-8). A new key goes to the end of its
    // section, a new section to the end of the file.
    Edit setValue(std::string_view section, std::string_view key, std::string_view text);

    const std::string& bytes() const { return bytes_; }

private:
    // An entry as the settings library keys it: "section/key".
    struct Entry {
        std::string key;
        std::size_t valueBegin = 0;
        std::size_t valueEnd = 0;
    };
    // A section line and where a new key of it goes (the end of its last line).
    struct Section {
        std::string prefix;  // "section/", empty for General
        std::size_t insertAt = 0;
    };

    void parse();
    const Entry* find(std::string_view fullKey) const;
    std::optional<std::string> textOf(const Entry& entry) const;
    bool readsAs(const UserStore& before, std::string_view fullKey, std::string_view text) const;

    std::string bytes_;
    std::vector<Entry> entries_;
    std::vector<Section> sections_;
};

// The store in a file; empty when the file is missing, cannot be read or is
// larger than a store ever grows.
UserStore readUserStoreFile(const std::string& file);

// The text of key in section of a store file; nullopt when the file, or a text
// there, is missing or the file cannot be read.
std::optional<std::string> readUserValue(const std::string& file, std::string_view section,
                                         std::string_view key);

// The texts of a section of a store file by key; empty when the file cannot be read.
std::map<std::string, std::string> readUserSection(const std::string& file, std::string_view section);

// Keys of one section and their texts, in the order they are set.
using UserValues = std::vector<std::pair<std::string, std::string>>;

// Sets keys in section of a store file, creating the file (and its folder)
// when missing. Holds the folder's lock from the read to the save, and saves
// only a change, atomically and in one piece: all the values or none. A file
// larger than a store ever grows, or one whose lines would not read back as
// set, is refused and left as it is.
Failure writeUserValues(const std::string& file, std::string_view section, const UserValues& values);
Failure writeUserValue(const std::string& file, std::string_view section, std::string_view key,
                       std::string_view text);

}  // namespace tarvelo
