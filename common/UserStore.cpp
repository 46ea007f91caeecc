/*
 * Reads and edits a settings file in INI form, keeping the file's bytes as they are. Parsing
 * records each full key ("section/key") with the byte range of its raw value, and each section's
 * prefix with the offset where a new key for it goes; values are unescaped only when they are
 * read. setValue edits a copy of the bytes, either replacing one value's range or inserting a
 * line. It then parses the copy again and keeps it only when every other key reads as before and
 * the set key reads as the new text. writeUserValues first checks without a lock and returns early
 * if every value is already stored. Otherwise it re-reads the file under a FolderLock, applies
 * each value in turn and saves only if something changed.
 */
#include "common/UserStore.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <system_error>
#include <utility>

#include "common/FailureCodes.h"
#include "common/Files.h"
#include "common/Text.h"

namespace tarvelo {

namespace {

// Far more than the few values of the maker's programs ever take.
constexpr std::size_t kLargestStore = 1 << 20;

// These are the only bytes nextIniLine reacts to; every other byte is stepped over.
bool isIniSpecial(char c) {
    return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}
std::size_t bomLength(std::string_view bytes) { return bytes.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0; }
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
int octalValue(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }
char hexDigit(unsigned value, bool upper) {
    return static_cast<char>(value < 10 ? '0' + value : (upper ? 'A' : 'a') + value - 10);
}
// Only text is folded, and only ASCII letters, so lower must already be written in lower case.
bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i]) return false;
    }
    return true;
}

// UTF-8 built from raw bytes and from escapes that name UTF-16 code units: two
// escapes may make one surrogate pair; a surrogate alone becomes U+FFFD.
class TextBuilder {
public:
    // Example: units D83D then DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A high
    // surrogate followed by a non-low unit gives U+FFFD, and that unit is then handled on its own.
    void unit(char16_t u) {
        if (high_ != 0) {
            const char16_t high = std::exchange(high_, 0);
            if (u >= 0xDC00 && u <= 0xDFFF) {
                codePoint(0x10000 + ((char32_t(high) - 0xD800) << 10) + (u - 0xDC00));
                return;
            }
            codePoint(0xFFFD);
        }
        if (u >= 0xD800 && u <= 0xDBFF) high_ = u;
        else codePoint(u >= 0xDC00 && u <= 0xDFFF ? 0xFFFD : u);
    }
    // Flushing first turns a waiting high surrogate into U+FFFD ahead of the raw bytes, keeping
    // the output in order.
    void bytes(std::string_view raw) {
        flush();
        text_ += raw;
    }
    std::size_t size() const { return text_.size(); }
    // Drops blanks and tabs at the end, back to limit at most.
    void chopTrailingBlanks(std::size_t limit) {
        flush();
        while (text_.size() > limit && (text_.back() == ' ' || text_.back() == '\t')) text_.pop_back();
    }
    // Flushes a waiting high surrogate as U+FFFD and moves the text out, so the builder is not
    // reused after this.
    std::string take() {
        flush();
        return std::move(text_);
    }

private:
    void flush() {
        if (high_ != 0) codePoint(0xFFFD);
        high_ = 0;
    }
    void codePoint(char32_t c) { text_ += toUtf8(std::u32string_view(&c, 1)); }

    std::string text_;
    // A high surrogate waiting for its low half; 0 when none is waiting.
    char16_t high_ = 0;
};

// One logical line of the file: a value in quotes, or a line end after '\',
// carries it over line ends; ';' outside quotes ends it (a comment follows).
struct IniLine {
    // start and end are byte offsets into the whole data, and equals is one as well.
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t equals = std::string_view::npos;  // the first '=' outside quotes
};

// Advances pos past one logical line and returns false once only whitespace is left. pos is left
// at the line end itself, which the next call skips as space.
bool nextIniLine(std::string_view data, std::size_t& pos, IniLine& line) {
    const std::size_t n = data.size();
    std::size_t start = pos;
    while (start < n && isSpaceByte(data[start])) ++start;
    line.equals = std::string_view::npos;
    bool inQuotes = false;
    std::size_t i = start;
    while (i < n) {
        const char c = data[i++];
        if (!isIniSpecial(c)) continue;
        if (c == '=') {
            if (!inQuotes && line.equals == std::string_view::npos) line.equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                // Steps back so that end stops before the line end.
                --i;
                break;
            }
        } else if (c == '\\') {
            // The escaped byte is consumed, so an escaped quote, '=' or ';' has no effect here. An
            // escaped CR LF or LF CR pair is consumed whole.
            if (i < n) {
                const char escaped = data[i++];
                if (i < n && ((escaped == '\n' && data[i] == '\r') || (escaped == '\r' && data[i] == '\n')))
                    ++i;
            }
        } else if (c == '"') {
            // Inside quotes, line ends and ';' do not end the line.
            inQuotes = !inQuotes;
        } else if (i == start + 1) {  // ';' beginning a line: a comment
            while (i < n && !isLineEndByte(data[i])) ++i;
            while (i < n && isSpaceByte(data[i])) ++i;
            // A line that begins with ';' is a comment. It is skipped with the whitespace after
            // it, and the line starts again after that.
            start = i;
        } else if (!inQuotes) {
            // A ';' after content ends the line here. The next call finds the ';' at its start and
            // skips it as a comment.
            --i;
            break;
        }
    }
    pos = i;
    line.start = start;
    line.end = i;
    return i > start;
}

// A key or section name as written: %XX and %UXXXX name UTF-16 code units,
// '\' stands for '/'.
std::string unescapeKey(std::string_view raw) {
    TextBuilder key;
    std::size_t i = 0;
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '\\') {
            key.bytes("/");
            ++i;
            continue;
        }
        // A '%' as the last character, or any plain byte, starts a literal run copied up to the
        // next '\' or '%'.
        if (c != '%' || i + 1 == raw.size()) {
            std::size_t j = i + 1;
            while (j < raw.size() && raw[j] != '\\' && raw[j] != '%') ++j;
            key.bytes(raw.substr(i, j - i));
            i = j;
            continue;
        }
        const bool wide = raw[i + 1] == 'U';
        const std::size_t first = i + (wide ? 2 : 1);
        const std::size_t digits = wide ? 4 : 2;
        unsigned value = 0;
        bool ok = first + digits <= raw.size();
        for (std::size_t d = 0; ok && d < digits; ++d) {
            const int h = hexValue(raw[first + d]);
            ok = h >= 0;
            value = value * 16 + unsigned(h);
        }
        // Bad or missing digits keep the '%' itself, and reading goes on with the byte after it.
        if (!ok) {
            key.bytes("%");
            ++i;
            continue;
        }
        key.unit(char16_t(value));
        i = first + digits;
    }
    return key.take();
}

// The key is first read through textToUtf8, so bytes that are not UTF-8 are taken as Windows-1252.
// Every character except letters, digits, '_', '-' and '.' is escaped: a space gives %20, é gives
// %E9, and U+1F600 gives %UD83D%UDE00, which unescapeKey joins back into one character.
std::string escapeKey(std::string_view key) {
    const std::u32string chars = toU32(textToUtf8(key));
    std::string out;
    const auto unit = [&](char32_t u) {
        if (u <= 0xFF) {
            out += '%';
            out += hexDigit(u >> 4, true);
            out += hexDigit(u & 0xF, true);
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) out += hexDigit((u >> shift) & 0xF, true);
        }
    };
    for (const char32_t c : chars) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-' || c == '.';
        if (c == '/') out += '\\';
        else if (plain) out += char(c);
        else if (c > 0xFFFF) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else unit(c);
    }
    return out;
}

// A value as written, read: its text, or a list when an unquoted comma parts it.
struct ValueText {
    std::string text;
    bool list = false;
};

// Parses one raw value: escapes, quotes that keep blanks and commas, and an unquoted comma that
// turns the value into a list.
ValueText unescapeValue(std::string_view raw) {
    // Named single-character escapes and the byte each one stands for.
    static constexpr std::pair<char, char> kNamed[] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                                      {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'"', '"'},
                                                      {'?', '?'}, {'\'', '\''}, {'\\', '\\'}};
    const std::size_t n = raw.size();
    TextBuilder text;
    bool list = false;
    bool inQuotes = false;
    bool quoted = false;  // the present item had quotes: its blanks at the end stay
    bool chop = true;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < n && (raw[i] == ' ' || raw[i] == '\t')) ++i;
    };
    skipBlanks();
    // Blanks at the end are dropped back to here, never those of an escape.
    std::size_t chopLimit = text.size();
    while (i < n) {
        const char c = raw[i];
        if (c == '\\') {
            // A '\' at the very end, or "\x" there, ends the value as it is.
            if (++i >= n || (raw[i] == 'x' && i + 1 >= n)) {
                chop = false;
                break;
            }
            const char e = raw[i++];
            const auto named = std::find_if(std::begin(kNamed), std::end(kNamed),
                                            [&](const auto& escape) { return escape.first == e; });
            if (named != std::end(kNamed)) {
                text.unit(char16_t(named->second));
            } else if ((e == 'x' && hexValue(raw[i]) >= 0) || octalValue(e) >= 0) {
                // As many digits as follow, the value kept to 16 bits.
                const bool hex = e == 'x';
                const auto digit = [&](char d) { return hex ? hexValue(d) : octalValue(d); };
                char16_t value = hex ? 0 : char16_t(octalValue(e));
                while (i < n && digit(raw[i]) >= 0) value = char16_t(value * (hex ? 16 : 8) + digit(raw[i++]));
                text.unit(value);
            } else if (e == '\n' || e == '\r') {
                // A line end escaped: the value goes on in the next line.
                if (i < n && (raw[i] == '\n' || raw[i] == '\r') && raw[i] != e) ++i;
            }
            // Any other escaped character is dropped.
            chopLimit = text.size();
            continue;
        }
        if (c == '"') {
            ++i;
            quoted = true;
            // A value with any quote keeps its trailing blanks. After a closing quote, blanks are
            // skipped up to the next content.
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = text.size();
            }
            continue;
        }
        if (c == ',' && !inQuotes) {
            // Only whether the value is a list matters: a list is no text.
            list = true;
            // The text read so far is thrown away; only the list flag is used after this.
            text = TextBuilder();
            quoted = false;
            ++i;
            skipBlanks();
            chopLimit = text.size();
            continue;
        }
        // A plain run is copied up to the next '\', '"' or ','.
        std::size_t j = i + 1;
        while (j < n && raw[j] != '\\' && raw[j] != '"' && raw[j] != ',') ++j;
        text.bytes(raw.substr(i, j - i));
        i = j;
    }
    if (chop && !quoted) text.chopTrailingBlanks(chopLimit);
    return {text.take(), list};
}

// The text a value stands for; nullopt for a list and for other kinds of value.
std::optional<std::string> textOfValue(ValueText value) {
    // Example: "@ByteArray(abc)" gives "abc", "@String(a)" gives substr(8, 1) = "a", and "@@x"
    // gives "@x". Other values beginning with '@' are returned as written.
    if (value.list) return std::nullopt;
    std::string& s = value.text;
    if (s.starts_with('@')) {
        if (s.ends_with(')')) {
            if (s.starts_with("@ByteArray(")) return s.substr(11, s.size() - 12);
            if (s.starts_with("@String(")) return s.substr(8, s.size() - 9);
            for (std::string_view kind : {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("})
                if (s.starts_with(kind)) return std::nullopt;
            if (s == "@Invalid()") return std::nullopt;
        }
        if (s.starts_with("@@")) return s.substr(1);
    }
    return std::move(s);
}

std::string escapeValue(std::string_view text) {
    std::string s(text);
    // Text containing a NUL byte is wrapped as @String(...). Text beginning with '@' gets a second
    // '@', which textOfValue's "@@" rule removes again.
    if (s.find('\0') != std::string::npos) s = "@String(" + s + ")";
    else if (s.starts_with('@')) s.insert(s.begin(), '@');
    std::string out;
    bool quotes = false;
    // After \0 or \xN a hex digit would be read as part of the escape.
    bool escapeHexDigit = false;
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        // ';' would start a comment, ',' would make a list and '=' would be taken as a key
        // separator, so any of them makes the value quoted.
        if (c == ';' || c == ',' || c == '=') quotes = true;
        // Stays set through a run of hex digits, so "\0ab" is written "\0\x61\x62".
        if (escapeHexDigit && hexValue(c) >= 0) {
            out += "\\x";
            out += hexDigit(u >> 4, false);
            out += hexDigit(u & 0xF, false);
            continue;
        }
        escapeHexDigit = false;
        switch (c) {
            case '\0': out += "\\0"; escapeHexDigit = true; break;
            case '\a': out += "\\a"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\v': out += "\\v"; break;
            case '"':
            case '\\':
                out += '\\';
                out += c;
                break;
            default:
                // Other control bytes become \x with one or two hex digits. Bytes of 0x80 and
                // above are copied raw.
                if (u <= 0x1F) {
                    out += "\\x";
                    if (u >= 0x10) out += hexDigit(u >> 4, false);
                    out += hexDigit(u & 0xF, false);
                    escapeHexDigit = true;
                } else {
                    out += c;
                }
        }
    }
    // unescapeValue drops leading blanks and unquoted trailing blanks, so a value with a blank at
    // either end is quoted.
    if (quotes || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) out = '"' + out + '"';
    return out;
}

// An empty section means a top-level key, written without a slash.
std::string fullKey(std::string_view section, std::string_view key) {
    return section.empty() ? std::string(key) : std::string(section) + "/" + std::string(key);
}

// The prefix of a section line's keys: "" for General, else its name and '/'.
std::string sectionPrefix(std::string_view line) {
    // Removes the '[', cuts at ']' when there is one, and trims whitespace.
    std::string_view name = line.substr(1);
    if (const std::size_t close = name.find(']'); close != std::string_view::npos)
        name = name.substr(0, close);
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!name.empty() && space(name.front())) name.remove_prefix(1);
    while (!name.empty() && space(name.back())) name.remove_suffix(1);
    // "General" in any case is the top level. "%General" stands for a real section of that name,
    // so its prefix is "General/".
    if (equalsIgnoringCase(name, "general")) return {};
    if (equalsIgnoringCase(name, "%general")) return std::string(name.substr(1)) + "/";
    return unescapeKey(name) + "/";
}

// Inverse of sectionPrefix: for example, section "General" is written "[%General]" and reads back
// as "General/".
std::string sectionLine(std::string_view section) {
    if (section.empty()) return "[General]";
    const std::string name = escapeKey(section);
    return equalsIgnoringCase(section, "general") ? "[%" + name + "]" : "[" + name + "]";
}

}  // namespace

// Only absolute directories are used: XDG_CONFIG_HOME first, then HOME/.config. The result is
// empty when neither exists, and the readers and writers treat an empty path as no file.
std::string userStoreFile(std::string_view maker) {
    const std::string name = std::string(maker) + ".conf";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/" + name;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    return std::string(home) + "/.config/" + name;
}

// Parsing happens once, here; entries hold offsets into bytes_.
UserStore::UserStore(std::string bytes) : bytes_(std::move(bytes)) { parse(); }

void UserStore::parse() {
    const std::string_view data = bytes_;
    // A leading byte-order mark is not part of any line.
    std::size_t pos = bomLength(data);
    std::string prefix;
    IniLine line;
    while (nextIniLine(data, pos, line)) {
        // A comment after ';' belongs to the line: what follows goes after it.
        std::size_t lineEnd = line.end;
        while (lineEnd < data.size() && !isLineEndByte(data[lineEnd])) ++lineEnd;
        if (data[line.start] == '[') {
            prefix = sectionPrefix(data.substr(line.start, line.end - line.start));
            // Every section line is recorded, repeats included. insertAt starts at the end of the
            // section line itself.
            sections_.push_back({prefix, lineEnd});
            continue;
        }
        // A line without '=' outside quotes is skipped.
        if (line.equals == std::string_view::npos) continue;  // no key: skipped
        std::size_t keyEnd = line.equals;
        while (keyEnd > line.start && (data[keyEnd - 1] == ' ' || data[keyEnd - 1] == '\t')) --keyEnd;
        // The raw value runs from after '=' to the line's end. Duplicate keys are all kept, in
        // file order.
        entries_.push_back(
            {prefix + unescapeKey(data.substr(line.start, keyEnd - line.start)), line.equals + 1, line.end});
        // Keys before the first section line belong to none.
        if (!sections_.empty()) sections_.back().insertAt = lineEnd;
    }
}

// Searched from the back, so the last entry of a duplicated key wins.
const UserStore::Entry* UserStore::find(std::string_view key) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->key == key) return &*it;
    return nullptr;
}

std::optional<std::string> UserStore::textOf(const Entry& entry) const {
    return textOfValue(
        unescapeValue(std::string_view(bytes_).substr(entry.valueBegin, entry.valueEnd - entry.valueBegin)));
}

std::optional<std::string> UserStore::value(std::string_view section, std::string_view key) const {
    const Entry* entry = find(fullKey(section, key));
    return entry ? textOf(*entry) : std::nullopt;
}

// The prefix is "section/", or empty for the top level.
std::map<std::string, std::string> UserStore::sectionValues(std::string_view section) const {
    const std::string prefix = fullKey(section, "");
    std::map<std::string, std::string> values;
    for (const Entry& entry : entries_) {
        if (!entry.key.starts_with(prefix)) continue;
        const std::string key = entry.key.substr(prefix.size());
        // At the top level, a key with a '/' belongs to some section and is left out.
        if (section.empty() && key.find('/') != std::string::npos) continue;  // another section's
        // As value() reads it: the last entry of a key holds, a non-text hides the key.
        if (std::optional<std::string> text = textOf(entry)) values[key] = std::move(*text);
        else values.erase(key);
    }
    return values;
}

// Every key of both stores is compared, with keys that are not text kept as nullopt. An edit that
// changes any other key fails, and so does one whose own key does not read back as text.
bool UserStore::readsAs(const UserStore& before, std::string_view key, std::string_view text) const {
    const auto values = [](const UserStore& store) {
        // std::less<> makes the map's lookups transparent.
        std::map<std::string, std::optional<std::string>, std::less<>> all;
        for (const Entry& entry : store.entries_) all[entry.key] = store.textOf(entry);
        return all;
    };
    auto expected = values(before);
    expected[std::string(key)] = std::string(text);
    return values(*this) == expected;
}

UserStore::Edit UserStore::setValue(std::string_view section, std::string_view key, std::string_view text) {
    const std::string full = fullKey(section, key);
    const Entry* entry = find(full);
    // A key that already reads as this text is left alone, and the bytes are not touched.
    if (entry && textOf(*entry) == text) return Edit::Unchanged;

    // Works on a copy, so a refused edit leaves this store unchanged.
    std::string bytes = bytes_;
    const std::string value = escapeValue(text);
    if (entry) {
        bytes.replace(entry->valueBegin, entry->valueEnd - entry->valueBegin, value);
    } else {
        // The library files "a/b/c" under section "a", key "b/c".
        const std::size_t slash = full.find('/');
        const std::string sectionName = slash == std::string::npos ? std::string() : full.substr(0, slash);
        const std::string keyName = slash == std::string::npos ? full : full.substr(slash + 1);
        const std::string prefix = sectionName.empty() ? std::string() : sectionName + "/";
        // New lines use the file's first line ending, or LF for a file that has none.
        const std::string_view eol = lineEndText(firstLineEnding(bytes_).value_or(LineEnding::Lf));
        const std::string line = escapeKey(keyName) + "=" + value;
        const Section* home = nullptr;
        // The last section line with this prefix takes the new key.
        for (const Section& candidate : sections_)
            if (candidate.prefix == prefix) home = &candidate;
        if (home) {
            // insertAt is at the end of a line, so inserting the line end before the new key puts
            // it on a line of its own.
            bytes.insert(home->insertAt, std::string(eol) + line);
        } else {
            // The blank line and the line-end check apply only when the file has content beyond a
            // byte-order mark.
            if (bytes.size() > bomLength(bytes)) {
                if (!isLineEndByte(bytes.back())) bytes += eol;
                // A blank line between sections, as the library writes them.
                bytes += eol;
            }
            bytes += sectionLine(sectionName);
            bytes += eol;
            bytes += line;
            bytes += eol;
        }
    }
    UserStore edited(std::move(bytes));
    // Parsing the edited bytes again catches a quote or an escape left open in the file taking in
    // the new line.
    if (!edited.readsAs(*this, full, text)) return Edit::Refused;
    *this = std::move(edited);
    return Edit::Changed;
}

namespace {

// True only when every value already reads back exactly; an empty set of values is true.
bool holdsAll(const UserStore& store, std::string_view section, const UserValues& values) {
    return std::all_of(values.begin(), values.end(),
                       [&](const auto& value) { return store.value(section, value.first) == value.second; });
}

}  // namespace

UserStore readUserStoreFile(const std::string& file) {
    if (file.empty()) return UserStore();
    // The size limit is passed on to the read.
    FileBytes read = readFileBytes(file, kLargestStore);
    // A failed read, like an empty path, gives an empty store.
    return UserStore(read.failure ? std::string() : std::move(read.bytes));
}

std::optional<std::string> readUserValue(const std::string& file, std::string_view section,
                                         std::string_view key) {
    return readUserStoreFile(file).value(section, key);
}

std::map<std::string, std::string> readUserSection(const std::string& file, std::string_view section) {
    return readUserStoreFile(file).sectionValues(section);
}

Failure writeUserValues(const std::string& file, std::string_view section, const UserValues& values) {
    if (file.empty()) return {kPathNotFound, "no home folder for the settings file"};
    // The same values are written at every activation of the main window: a
    // look without the lock settles most of them.
    if (holdsAll(readUserStoreFile(file), section, values)) return {};

    std::error_code error;
    // The folder is created before locking, since the lock is tied to the file's folder path.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
    if (error) return writeFailure(error.value());
    const FolderLock lock = FolderLock::forFile(file);
    if (lock.failure()) return lock.failure();
    // Re-read under the lock, because another writer may have changed the file since the first
    // look. A missing file reads as empty.
    FileBytes read = readFileBytes(file, kLargestStore);
    if (read.failure && read.failure.code != kFileNotFound) return read.failure;
    UserStore store(std::move(read.bytes));
    bool changed = false;
    // Each setValue works on the bytes left by the one before. The first refusal ends the whole
    // write, and nothing is saved.
    for (const auto& [key, text] : values) {
        switch (store.setValue(section, key, text)) {
            case UserStore::Edit::Unchanged: break;
            case UserStore::Edit::Refused:
                return {kTypeMismatch, "a quote or a backslash left open in the file would take the value in"};
            case UserStore::Edit::Changed: changed = true; break;
        }
    }
    // Saves only when at least one value changed.
    return changed ? saveFile(file, store.bytes()) : Failure{};
}

Failure writeUserValue(const std::string& file, std::string_view section, std::string_view key,
                       std::string_view text) {
    return writeUserValues(file, section, {{std::string(key), std::string(text)}});
}

}  // namespace tarvelo
