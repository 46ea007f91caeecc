/*
 * Reads and writes the text files of the notes and manual windows, and moves their text into and
 * out of a QPlainTextEdit without losing any line end. loadLinesFile refuses files that are too
 * large or have too long lines before they reach a box. setBoxText turns each line end into a
 * paragraph and records the ends that differ from the text's first one as block properties;
 * boxText reads these back to rebuild the text. saveTextFile keeps the file's present encoding,
 * and layOutTextWindow builds the shared layout of a heading over a box.
 */
#include "accessories/TextFiles.h"

#include <QLabel>
#include <QColor>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "accessories/NotesText.h"
#include "common/Files.h"
#include "common/QtText.h"
#include "common/Widgets.h"

namespace tarvelo {

namespace {

// Block-format property holding a paragraph's line end when it is not the
// document's own.
constexpr int kLineEndProperty = QTextFormat::UserProperty + 1;
// Document property holding the line end of the paragraphs without one of their own.
constexpr const char* kDocumentLineEnd = "tarveloLineEnd";

// Wrapping at word boundaries takes time that grows with the square of an
// unbroken run; beyond this line length the box wraps anywhere instead.
constexpr qsizetype kLongLine = 10000;

// The characters that end a line here: CR, LF, and the paragraph separator that setBoxText puts in
// place of each line end.
bool endsLine(QChar c) { return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator; }

// Characters of the longest line as the box shows lines.
qsizetype longestLine(const QString& text) {
    qsizetype longest = 0;
    qsizetype start = 0;
    // The loop runs one past the end so the last, unended line is measured too; CR LF counts as
    // two ends around an empty line, which does not change the longest.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || endsLine(text.at(i))) {
            longest = std::max(longest, i - start);
            start = i + 1;
        }
    }
    return longest;
}

}  // namespace

LoadedText loadLinesFile(const std::string& path) {
    const TextFileRead file = readTextFile(path, kMaxTextFileBytes);
    // Code 0 is success; every failure other than not-found and too-large counts as unreadable.
    switch (file.failure.code) {
        case 0: break;
        case kFileNotFound: return {LoadedText::Status::Missing, {}};
        case kFileTooLarge: return {LoadedText::Status::TooLarge, {}};
        default: return {LoadedText::Status::Unreadable, {}};
    }
    const QString text = fromUtf8(textWithLineEnds(file.text));
    // The length is measured after decoding, in UTF-16 units of the QString.
    if (longestLine(text) > kMaxLineCharacters) return {LoadedText::Status::LineTooLong, {}};
    return {LoadedText::Status::Loaded, text};
}

QString refusalText(LoadedText::Status status) {
    switch (status) {
        case LoadedText::Status::TooLarge:
            // 16*1024*1024 / (1024*1024) gives 16.
            return QStringLiteral("is larger than %1 MB").arg(kMaxTextFileBytes / (1024 * 1024));
        case LoadedText::Status::LineTooLong:
            return QStringLiteral("has a line of more than %1 characters").arg(kMaxLineCharacters);
        default: return {};
    }
}

QString saveTextFile(const std::string& path, const QString& text) {
    // The encoding the file has now; a missing or unreadable one is UTF-8.
    const FileBytes old = readFileBytes(path, kMaxTextFileBytes);
    const EncodedText notes = encodeForFile(toStdUtf8(text), textFormatOf(old.bytes).encoding);
    const Failure failure = saveFile(path, notes.bytes);
    return failure ? fromUtf8(failure.reason) : QString();
}

void setBoxText(QPlainTextEdit& box, const QString& text) {
    // Every line end becomes a paragraph break; the ones that are not the text's
    // first are noted by paragraph number and put on their paragraphs afterwards.
    const std::string utf8 = toStdUtf8(text);
    // Ends equal to the text's first end are left to the document property; for "a\r\nb\nc" the
    // document end is CR LF and only paragraph 1 is noted, with LF.
    const QString documentEnd =
        fromUtf8(std::string(lineEndText(firstLineEnding(utf8).value_or(LineEnding::CrLf))));
    QString shown;
    shown.reserve(text.size());
    std::vector<std::pair<int, QString>> otherEnds;
    int paragraph = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!endsLine(c)) {
            shown += c;
            continue;
        }
        QString end(c);
        // A CR followed by an LF is one line end, not two paragraphs.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            ++i;
            end += u'\n';
        }
        if (end != documentEnd) otherEnds.emplace_back(paragraph, end);
        shown += QChar::ParagraphSeparator;
        ++paragraph;
    }

    // Measured on the converted text, whose paragraph separators endsLine also counts as ends.
    box.setWordWrapMode(longestLine(shown) > kLongLine ? QTextOption::WrapAnywhere
                                                       : QTextOption::WrapAtWordBoundaryOrAnywhere);
    box.setPlainText(shown);
    QTextDocument* doc = box.document();
    doc->setProperty(kDocumentLineEnd, documentEnd);
    if (!otherEnds.empty()) {
        // Undo is off while the ends are set so the user cannot undo them into wrong line ends; it
        // is turned back on afterwards.
        doc->setUndoRedoEnabled(false);
        QTextCursor cursor(doc);
        cursor.beginEditBlock();
        for (const auto& [number, end] : otherEnds) {
            // Paragraph numbers match block numbers because each separator in shown starts one
            // block.
            cursor.setPosition(doc->findBlockByNumber(number).position());
            QTextBlockFormat format = cursor.blockFormat();
            format.setProperty(kLineEndProperty, end);
            cursor.setBlockFormat(format);
        }
        cursor.endEditBlock();
        doc->setUndoRedoEnabled(true);
    }
    // Loading does not count as an edit, so isModified reports only the user's typing, which
    // saveNotes relies on.
    doc->setModified(false);
}

QString boxText(const QPlainTextEdit& box) {
    const QTextDocument* doc = box.document();
    const QVariant documentEnd = doc->property(kDocumentLineEnd);
    // A box never filled by setBoxText uses CR LF.
    const QString defaultEnd = documentEnd.isValid() ? documentEnd.toString() : QStringLiteral("\r\n");
    QString text;
    text.reserve(doc->characterCount() + doc->blockCount());
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        text += block.text();
        // No end is added after the last paragraph: "a\r\n" is shown as "a" and an empty
        // paragraph, and gives back "a\r\n" exactly.
        if (!block.next().isValid()) break;
        const QVariant end = block.blockFormat().property(kLineEndProperty);
        // The paragraph's own end when one is noted, whether set at load or inherited on a split;
        // else the document's end.
        text += end.isValid() ? end.toString() : defaultEnd;
    }
    return text;
}

TextWindowParts layOutTextWindow(QWidget& window, const QString& heading, const QColor& textColour) {
    auto* label = named(new QLabel(heading, &window), "Label1");
    QFont font = label->font();
    font.setBold(true);
    // The heading is bold and 30 percent larger than the label's default font.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    label->setFont(font);

    auto* box = named(new QPlainTextEdit(&window), "Text1");
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 192));
    palette.setColor(QPalette::Text, textColour);
    box->setPalette(palette);
    label->setBuddy(box);

    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(label);
    // Stretch 1 gives the box all the height that the heading does not need.
    layout->addWidget(box, 1);
    return {label, box};
}

}  // namespace tarvelo
