#pragma once
// The text files of the notes window and the manual viewer, and the way their
// multi-line text boxes hold a text whose lines end in CR LF.
#include <QString>
#include <QtGlobal>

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
        Loaded,      // text holds every line followed by CR LF (empty for an empty file)
        Missing,     // no file (or no plain file) at that path
        Unreadable,  // a file that could not be read
        TooLarge,    // larger than kMaxTextFileBytes; not read
        LineTooLong, // a line of more than kMaxLineCharacters; not shown
    };
    Status status = Status::Missing;
    QString text;
};

// Why a file was refused, to follow its name in a message: "is larger than
// 16 MB" or "has a line of more than 100000 characters"; empty for the
// other statuses.
QString refusalText(LoadedText::Status status);

// Reads a file the way the notes and the manual are read: decoded (UTF-8 when
// valid, else Windows-1252), every line followed by CR LF.
LoadedText loadLinesFile(const QString& path);

// Writes the text whole into a new file beside the old one and puts it in the
// old one's place only when complete, so a failure leaves the old file as it
// was. Windows-1252 files stay so while the text fits (see encodeNotes).
// Returns an empty text on success, else the reason of the failure.
QString saveTextFile(const QString& path, const QString& text);

// The box shows each line as a paragraph of its own. A line end other than
// CR LF (a lone LF, say) is remembered with its paragraph, so boxText() gives
// back exactly the text that setBoxText() was given, plus what the user typed.
void setBoxText(QPlainTextEdit& box, const QString& text);
QString boxText(const QPlainTextEdit& box);

struct TextWindowParts {
    QLabel* Label1;
    QPlainTextEdit* Text1;
};

// Lays out a window of the notes kind: the heading Label1 over the text box
// Text1, which has a vertical scroll bar and the given text colour on pale
// yellow.
TextWindowParts layOutTextWindow(QWidget& window, const QString& heading,
                                 const QColor& textColour);

}  // namespace tarvelo
