// Every reader of the program's text files takes CR LF, LF, CR and mixed line
// ends alike: files written by any editor, on any system, read as the CR LF
// files of old did.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accessories/Help.h"
#include "accessories/NoteIt.h"
#include "callsign/CallFiles.h"
#include "common/AppContext.h"
#include "common/QtFiles.h"
#include "common/QtText.h"
#include "main/IniSettings.h"
#include "database/Search.h"
#include "map/MapFiles.h"
#include "tests/support/TestFiles.h"
#include "tests/support/ProgramFolder.h"

namespace tarvelo {
namespace {

// The four line-end styles each reader is fed.
enum class Style { CrLf, Lf, Cr, Mixed };

// The label added to a failing expectation; the final return is reached only for a value outside
// the enum.
const char* styleName(Style style) {
    switch (style) {
        case Style::CrLf: return "CR LF";
        case Style::Lf: return "LF";
        case Style::Cr: return "CR";
        case Style::Mixed: return "mixed";
    }
    return "";
}

// The lines, each ended in the style; mixed goes CR LF, LF, CR, CR LF ..., so
// that a lone CR is never followed by an LF of the next line.
std::string withEnds(const std::vector<std::string>& lines, Style style) {
    // With four lines, mixed gives CR LF, LF, CR, then CR LF again.
    static const char* const kMixed[] = {"\r\n", "\n", "\r"};
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        switch (style) {
            case Style::CrLf: text += "\r\n"; break;
            case Style::Lf: text += "\n"; break;
            case Style::Cr: text += "\r"; break;
            case Style::Mixed: text += kMixed[i % 3]; break;
        }
    }
    return text;
}

using test::ProgramFolder;

// The lines a window's text box shows, joined by "|".
std::string boxLines(const QPlainTextEdit& box) {
    // Each text block is one paragraph, so an empty line shows as "||", and the block left after
    // the last line end adds a trailing "|".
    QStringList lines;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return toStdUtf8(lines.join(u'|'));
}

// file is the name written into the test folder; lines are joined in each style before writing.
struct Reader {
    const char* name;
    const char* file;
    std::vector<std::string> lines;
    // What the program makes of the file in the folder, as a text.
    std::function<std::string(ProgramFolder&)> read;
    std::string expected;
};

// A partial search on the prefix field for "PA": the text starts with the failure code and count,
// so the expected "0 2" means the blank line and the ON record are skipped, and both PA and PA/PJ2
// are found.
std::string searchResult(ProgramFolder& folder) {
    const SearchOutcome outcome = SearchDatabaseFile(folder.temp.path("country.txt"),
                                                     SearchField::Prefix, SearchMethod::Partial, "PA");
    return std::to_string(outcome.failure.code) + " " + std::to_string(int(outcome.count)) + "\n" +
           outcome.resultText;
}

// Gives "not read" when the file cannot be opened; otherwise one summary line, so any field a line
// end breaks shows in the comparison.
std::string settingsRead(ProgramFolder& folder) {
    const auto ini = ReadIniSettingsFile(folder.temp.path("tarvelo.ini"));
    if (!ini) return "not read";
    const IniSettings& v = ini->values;
    return std::to_string(ini->fieldsRead) + (ini->failed ? " failed" : " read") + " method " +
           std::to_string(v.SearchMethodNo) + " colours " + std::to_string(v.OutputForeColorNo) + "/" +
           std::to_string(v.OutputBackColorNo) + " font " + v.UserFontName + " " +
           std::to_string(v.UserFontSize) + " editor " + v.EditorName + " country " +
           std::to_string(v.CountrySearchNo);
}

// The expected map choice 1 comes from the line " 1 ", so surrounding blanks must not spoil it.
std::string locatorIniRead(ProgramFolder& folder) {
    const LoadedLocatorIni ini = loadLocatorIni(folder.temp.path("locator.ini"));
    return ini.settings.home + "|" + ini.settings.target + "|" + std::to_string(ini.settings.mapChoice) +
           "|" + ini.settings.mapFile;
}

// The file lists height before width, but the text prints left, top, width, height, giving "330
// 108 75 38".
std::string coordinatesRead(ProgramFolder& folder) {
    const LoadedCoordinateFile file = loadCoordinateFile(folder.temp.path("europe.ini"));
    const MapFrame frame = frameOf(file.values);
    return std::to_string(int(frame.left)) + " " + std::to_string(int(frame.top)) + " " +
           std::to_string(int(frame.width)) + " " + std::to_string(int(frame.height)) + " " +
           file.values.title;
}

// The notes window loads noteit.txt from the folder's context on construction; the unique_ptr
// deletes it on return.
std::string notesShown(ProgramFolder& folder) {
    const std::unique_ptr<NoteIt> notes = std::make_unique<NoteIt>(folder.ctx);
    return boxLines(*notes->Text1);
}

// The same for the manual window and readme.txt.
std::string manualShown(ProgramFolder& folder) {
    const std::unique_ptr<Help> manual = std::make_unique<Help>(folder.ctx);
    return boxLines(*manual->Text1);
}

// Three lookups against cty.dat: PA3XYZ through the prefix list continued over two lines,
// 3A/4Z5KJ/LH through its own entry marked with "=", and 3A2MW through the prefix 3A.
std::string callAnswered(ProgramFolder& folder) {
    const FileLocations files(folder.temp.root().string());
    std::string answers;
    for (const char* call : {"PA3XYZ", "3A/4Z5KJ/LH", "3A2MW"}) {
        const CallAnswer answer = answerCall(files, call, "", 0);
        answers +=
            std::to_string(answer.failure.code) + " " + answer.entityName + " " + answer.locator + "\n";
    }
    return answers;
}

TEST(LineEnds, EveryReaderGivesTheSameForCrLfLfCrAndMixedLineEnds) {
    const std::string pa = test::record("PA", "PA", "14", "NETHERLANDS");
    const std::string pj = test::record("PA/PJ2", "PJ2", "09", "CURACAO");
    const Reader readers[] = {
        {"database search",
         "country.txt",
         {test::record("ON", "ON", "14", "BELGIUM"), pa, "", pj},
         searchResult,
         "0 2\n" + test::shownLine(pa) + test::shownLine(pj)},
        {"settings", "tarvelo.ini",
         [] {
             // The settings lines are built with LF ends and split back so that withEnds can end
             // them in each style; the text ends in an LF, so the loop takes every line.
             std::vector<std::string> lines;
             const std::string text = test::iniFile(
                 {"2", "1", "14", "1", "Courier New", "10", "1", "0", "\"gedit\"", "1"}, 23, "\n");
             for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos;
                  at = end + 1)
                 lines.push_back(text.substr(at, end - at));
             return lines;
         }(),
         settingsRead, "10 read method 2 colours 14/1 font Courier New 10 editor gedit country 1"},
        {"locator.ini",
         "locator.ini",
         {"jo20aw", "FN31", " 1 ", "europe.gif"},
         locatorIniRead,
         "jo20aw|FN31|1|europe.gif"},
        {"coordinate file",
         "europe.ini",
         {"map heading", "left:", "330", "top:", "108", "height:", "38", "width:", "75",
          "title:", "Europe"},
         coordinatesRead,
         "330 108 75 38 Europe"},
        {"notes", "noteit.txt", {"first note", "", "third note"}, notesShown, "first note||third note|"},
        {"manual", "readme.txt", {"MANUAL", "", "  1. Start"}, manualShown, "MANUAL||  1. Start|"},
        {"cty.dat",
         "cty.dat",
         {"Monaco:                   14:  27:  EU:   43.73:    -7.40:    -1.0:  3A:",
          "    3A,=3A/4Z5KJ/LH;",
          "Netherlands:              14:  27:  EU:   52.28:    -5.47:    -1.0:  PA:", "    PA,PB,PC,PD,",
          "    PE,PF,PG,PH,PI;"},
         callAnswered,
         "0 Netherlands JO22rg\n0 Monaco JN33qr\n0 Monaco JN33qr\n"},
    };
    // Each reader and style gets a fresh folder, so no file or message carries over; a message
    // from a reader would also fail the case.
    for (const Reader& reader : readers) {
        for (const Style style : {Style::CrLf, Style::Lf, Style::Cr, Style::Mixed}) {
            ProgramFolder folder;
            folder.temp.write(reader.file, withEnds(reader.lines, style));
            EXPECT_EQ(reader.read(folder), reader.expected) << reader.name << ", " << styleName(style);
            EXPECT_TRUE(folder.services.messages.isEmpty()) << reader.name << ", " << styleName(style);
        }
    }
}

}  // namespace
}  // namespace tarvelo
