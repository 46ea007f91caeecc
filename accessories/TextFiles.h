#pragma once
// The text files of the notes window and the manual viewer, and the way their
// multi-line text boxes hold a text whose lines end in CR LF.
#include <QString>
#include <QtGlobal>
#include <string>

class QColor;
class QLabel;
class QPlainTextEdit;
class QWidget;

namespace tarvelo {

// Larger files, and files with longer lines, are refused with a message: a
// text box would take the window minutes to lay them out.
inline constexpr qint64 kMaxTextFileBytes = 16 * 1024 * 1024;
inline constexpr qsizetype kMaxLineCharacters = 100000;

struct LoadedText {
    enum class Status {
        Loaded,       // text holds every line with its end (empty for an empty file)
        Missing,      // no file at that path
        Unreadable,   // a file (or a folder in its place) that could not be read
        TooLarge,     // larger than kMaxTextFileBytes; not read
        LineTooLong,  // a line of more than kMaxLineCharacters; not shown
    };
    Status status = Status::Missing;
    QString text;
};

// Why a file was refused, to follow its name in a message: "is larger than
// 16 MB" or "has a line of more than 100000 characters"; empty for the
// other statuses.
QString refusalText(LoadedText::Status status);

// Reads a file the way the notes and the manual are read: decoded (UTF-8 when
// valid, else Windows-1252), every line ended (see textWithLineEnds).
LoadedText loadLinesFile(const std::string& path);

// Saves the whole text (saveFile of the file layer), so a failure leaves the
// old file as it was. Windows-1252 files stay so while the text fits (see
// encodeForFile). Returns an empty text on success, else the reason of the failure.
QString saveTextFile(const std::string& path, const QString& text);

// The box shows each line as a paragraph of its own. Each paragraph keeps its
// line end (CR LF, CR, LF or a paragraph separator), so boxText() gives back
// exactly the text that setBoxText() was given, plus what the user typed; a
// new line takes the end of the line it was split from, and a paragraph without
// one the text's first line end (CR LF when it has none).
void setBoxText(QPlainTextEdit& box, const QString& text);
QString boxText(const QPlainTextEdit& box);

struct TextWindowParts {
    QLabel* Label1;
    QPlainTextEdit* Text1;
};

// Lays out a window of the notes kind: the heading Label1 over the text box
// Text1, which has a vertical scroll bar and the given text colour on pale
// yellow.
TextWindowParts layOutTextWindow(QWidget& window, const QString& heading, const QColor& textColour);

}  // namespace tarvelo
