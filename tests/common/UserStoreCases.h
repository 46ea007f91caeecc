#pragma once
// Store files written by hand, and what the settings library reads in them:
// for the codec's own test and its comparison with the library.
#include <optional>
#include <string>

namespace tarvelo::test {

struct StoreReadCase {
    const char* file;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
    // False where the library keeps what no UTF-8 text can hold (a surrogate
    // alone), so only the codec's reading is checked.
    bool sameInLibrary = true;
};

using namespace std::string_literals;

inline const StoreReadCase kStoreReadCases[] = {
    {"[T]\nk=v\n", "T", "k", "v"},
    {"[T]\r\nk=v\r\n", "T", "k", "v"},
    {"[T]\rk=v\r", "T", "k", "v"},
    {"\xEF\xBB\xBF[T]\nk=v", "T", "k", "v"},
    {"[T]\nk=\n", "T", "k", ""},
    {"[T]\nk=v\n", "T", "K", std::nullopt},
    {"[T]\nk=v\n", "U", "k", std::nullopt},
    {"k=top\n[T]\n", "T", "k", std::nullopt},
    // Blanks around the '=' and at the ends go; inside a value they stay.
    {"[T]\n  k \t=  a b  \n", "T", "k", "a b"},
    {"[T]\nk=\" a b \"\n", "T", "k", " a b "},
    {"[T]\nk=\" a  \"b  \n", "T", "k", " a  b  "},
    {"[T]\nk=\"a\"  \n", "T", "k", "a"},
    // ';' ends the value outside quotes; a line of its own is a comment.
    {"[T]\nk=a;b\n", "T", "k", "a"},
    {"[T]\nk=\"a;b\"\n", "T", "k", "a;b"},
    {"[T]\n;k=x\n  ; k=y\nk=z\n", "T", "k", "z"},
    {"[T]\nk=\"a=b\"\n", "T", "k", "a=b"},
    {"[T]\nk=a=b\n", "T", "k", "a=b"},
    // Escapes: named, hexadecimal and octal (as many digits as follow, kept
    // to 16 bits), others dropped; a line end escaped goes on.
    {"[T]\nk=say \\\"hi\\\" \\\\ \\t\n", "T", "k", "say \"hi\" \\ \t"},
    {"[T]\nk=\\x41\\101\\x41b\\?\\q\n", "T", "k", "AA\xD0\x9B?"},
    {"[T]\nk=ctl\\x1\\x66\n", "T", "k", "ctl\x01" "f"},
    {"[T]\nk=@String(nul\\0\\x31\\x32)\n", "T", "k", "nul\0"s "12"},
    {"[T]\nk=\\xD83D\\xDE00|\\xD83D|\n", "T", "k", "\xF0\x9F\x98\x80|\xEF\xBF\xBD|", false},
    {"[T]\nk=a\\\n  b\n", "T", "k", "a  b"},
    {"[T]\nk=a\\\r\n  b\n", "T", "k", "a  b"},
    {"[T]\nk=a\\x20\n", "T", "k", "a "},
    {"[T]\nk=a  \\", "T", "k", "a  "},
    {"[T]\nk=a  \\x", "T", "k", "a  "},
    {"[T]\nk=\"two\nlines\"\n", "T", "k", "two\nlines"},
    // An unquoted comma makes a list, "@Kind(...)" another kind: no text.
    {"[T]\nk=a,b\n", "T", "k", std::nullopt},
    {"[T]\nk=\"a,b\"\n", "T", "k", "a,b"},
    {"[T]\nk=@Invalid()\n", "T", "k", std::nullopt},
    {"[T]\nk=@Rect(1 2 3 4)\n", "T", "k", std::nullopt},
    {"[T]\nk=@Variant(\\0\\0\\0\\x7f)\n", "T", "k", std::nullopt},
    {"[T]\nk=@ByteArray(abc)\n", "T", "k", "abc"},
    {"[T]\nk=@@at\n", "T", "k", "@at"},
    {"[T]\nk=@\n", "T", "k", "@"},
    {"[T]\nk=@Other(x)\n", "T", "k", "@Other(x)"},
    // The last of several entries holds, across repeated sections too.
    {"[T]\nk=1\nk=2\n", "T", "k", "2"},
    {"[T]\nk=1\n[U]\nk=u\n[T]\nk=3\n", "T", "k", "3"},
    // Names: %XX, %UXXXX and '\' for '/'; General holds the keys of no
    // section, "%General" the section of that name.
    {"[Sec%20tion]\n%E4%20key%3D%3B=v\n", "Sec tion", "\xC3\xA4 key=;", "v"},
    {"[T]\n%U0041%55%zz=v\n", "T", "AU%zz", "v"},
    {"[a\\b]\nc=v\n", "a/b", "c", "v"},
    {"[a]\nb\\c=v\n", "a/b", "c", "v"},
    {"[ T ]\nk=v\n", "T", "k", "v"},
    {"[T]junk\nk=v\n", "T", "k", "v"},
    {"[T\nk=v\n", "T", "k", "v"},
    {"k=top\n[general]\nk2=g\n", "", "k2", "g"},
    {"k=top\n[general]\nk2=g\n", "", "k", "top"},
    {"[%General]\nk=v\n", "General", "k", "v"},
    // Lines without a key are skipped; a '\' at a line end joins the next
    // line to it, here a section line that is then no section.
    {"[T]\nnoequals\n=empty\nk=v\n", "T", "k", "v"},
    {"[T]\nx\\\n[U]\nk=v\n", "T", "k", "v"},
    {"[T]\nk=\"open\n[U]\nj=v\n", "U", "j", std::nullopt},
};

}  // namespace tarvelo::test
