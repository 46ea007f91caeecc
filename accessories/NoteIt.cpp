/*
 * A notes window over the notes file of the program folder. The constructor lays it out and loads
 * the file into the box. A close (title bar, Escape or Ctrl+W) or the program's quit leads to
 * saveNotes. loaded_ records the file as it was read, so a save can tell that another notes window
 * wrote the file meanwhile and merge both texts instead of overwriting. keepFileReason_ blocks any
 * write when the file exists but was not shown, and saved_ stops further saves once a save has
 * been done or given up.
 */
#include "accessories/NoteIt.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

#include "accessories/TextFiles.h"
#include "common/ActivationWatcher.h"
#include "common/QtFiles.h"
#include "accessories/NotesText.h"
#include "common/Files.h"
#include "common/QtText.h"

namespace tarvelo {

namespace {

const QString kCaption = QStringLiteral("NoteIT: Your Notes");

}  // namespace

NoteIt::NoteIt(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    // Qt::Window makes it a top-level window even with a parent; WA_DeleteOnClose frees it once it
    // is closed.
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("NoteIt"));
    setWindowTitle(kCaption);
    markProgramWindow(this);

    const TextWindowParts parts = layOutTextWindow(*this, QStringLiteral("Tarvelo Note It"), Qt::black);
    Label1 = parts.Label1;
    Text1 = parts.Text1;
    // The filter catches Shift+Enter, Escape and Ctrl+W typed in the box; see eventFilter.
    Text1->installEventFilter(this);
    resize(520, 400);

    Form_Load();
    // saveAtQuit also saves when the program quits with the window still open; saved_ keeps it
    // from saving after a close has already done so.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &NoteIt::saveAtQuit);
}

QString NoteIt::notesText() const { return boxText(*Text1); }

void NoteIt::Form_Load() {
    const std::string file = programFiles(ctx_.services).readPath("noteit.txt");
    // Kept for saveNotes, which compares it with the file as it is at save time.
    loaded_ = loadLinesFile(file);
    const LoadedText& loaded = loaded_;
    const QString path = QDir::toNativeSeparators(qtPath(file));
    switch (loaded.status) {
        case LoadedText::Status::Loaded: setBoxText(*Text1, loaded.text); break;
        // A missing file is no fault: the box starts empty and a later save writes the file.
        case LoadedText::Status::Missing: break;
        // An unreadable file gives no message now, but the reason is kept so that an edited box is
        // never written over the file.
        case LoadedText::Status::Unreadable:
            keepFileReason_ =
                path + QStringLiteral(
                           "\rcould not be read when the notes window opened, so it is left as it is.");
            break;
        // A file that is too large or has too long a line is reported at once, and keepFileReason_
        // also blocks saving over it.
        case LoadedText::Status::TooLarge:
        case LoadedText::Status::LineTooLong: {
            const QString refused = path + QStringLiteral("\r") + refusalText(loaded.status) +
                                    QStringLiteral(", too much for the notes window");
            keepFileReason_ = refused + QStringLiteral(", so it is left as it is.");
            ctx_.services.messageBox(
                parentWidget(),
                QStringLiteral("Your notes file\r") + refused +
                    QStringLiteral(".\rIt is left unchanged: open it with a text editor."),
                MsgIcon::Exclamation, kCaption);
            break;
        }
    }
}

QString NoteIt::saveNotes() {
    // When the file was not shown, an unedited box needs no save; an edited one returns the
    // reason, which closeEvent shows to the user.
    if (!keepFileReason_.isEmpty()) {
        return Text1->document()->isModified() ? keepFileReason_ : QString();
    }
    const FileLocations files = programFiles(ctx_.services);
    const WriteTarget target = files.prepareWrite("noteit.txt", false);
    const std::string& file = target.path;
    // Every failure message names the file and says that the earlier notes were kept.
    const auto failed = [&](const QString& why) {
        return QStringLiteral("Writing ") + QDir::toNativeSeparators(qtPath(file)) + QStringLiteral("\rfailed: ") +
               why + QStringLiteral(".\rThe notes saved there before are left as they were.");
    };
    if (target.failure) return failed(fromUtf8(target.failure.reason));
    // Read, compared and written under the folder's lock, so no other window's
    // save comes between.
    const FolderLock lock = FolderLock::forFile(file);
    if (lock.failure()) return failed(fromUtf8(lock.failure().reason));
    QString text = notesText();
    const LoadedText now = loadLinesFile(files.readPath("noteit.txt"));
    // Changed means the status or the text differs from what this window last read or saved, e.g.
    // Missing at load and Loaded now after another window's first save.
    const bool changed = now.status != loaded_.status || now.text != loaded_.text;
    if (changed) {
        // Another window saved since this one read the file: its notes stay.
        if (!Text1->document()->isModified()) return {};
        // A file that is now too large, has too long a line or is unreadable cannot be merged, and
        // writing over it would lose the other window's notes.
        if (now.status != LoadedText::Status::Loaded && now.status != LoadedText::Status::Missing)
            return failed(QStringLiteral("another window changed the notes, which cannot be read now"));
        const QString when = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        // The merged text is the other window's notes, a dated line, then this box; it goes
        // through UTF-8 because mergedNotes works on bytes.
        text = fromUtf8(mergedNotes(toStdUtf8(now.text), toStdUtf8(text), toStdUtf8(when)));
    }
    if (const QString failure = saveTextFile(file, text); !failure.isEmpty()) return failed(failure);
    // Reloaded after writing so that the next save compares with this window's own write, not with
    // its first read.
    loaded_ = loadLinesFile(files.readPath("noteit.txt"));
    // The merge is reported only after the write has succeeded.
    if (changed)
        ctx_.services.messageBox(
            this,
            QStringLiteral("Another notes window saved its notes while this one was open.\r"
                           "Both are kept: your text follows theirs in ") +
                QDir::toNativeSeparators(qtPath(file)) + QStringLiteral("."),
            MsgIcon::Information, kCaption);
    return {};
}

void NoteIt::closeEvent(QCloseEvent* event) {
    // Already saved by an earlier close or at quit: the window closes without saving again.
    if (saved_) {
        event->accept();
        return;
    }
    const QString failure = saveNotes();
    if (!failure.isEmpty()) {
        // Yes, the answer an Enter key gives, is the one that loses nothing.
        const MsgAnswer answer = ctx_.services.messageBox(
            this,
            QStringLiteral("Your notes could not be saved.\r\r") + failure +
                QStringLiteral("\r\rKeep the notes window open, so you can copy your text?\r"
                               "Choose No to close it without saving."),
            MsgIcon::Exclamation, kCaption, MsgButtons::YesNo);
        // Only No closes the window unsaved; any other answer ignores the close and keeps the
        // text.
        if (answer != MsgAnswer::No) {
            event->ignore();
            return;
        }
    }
    // Set only after a successful save or an explicit No, so a later quit does not save again.
    saved_ = true;
    event->accept();
}

// The program ends while the window is open: keep the notes all the same.
void NoteIt::saveAtQuit() {
    if (saved_) return;
    // Set before saving, so a later closeEvent accepts at once; a failed save here is reported but
    // not retried.
    saved_ = true;
    const QString failure = saveNotes();
    if (failure.isEmpty()) return;
    ctx_.services.messageBox(nullptr, QStringLiteral("Your notes could not be saved.\r\r") + failure,
                             MsgIcon::Exclamation, kCaption);
}

bool NoteIt::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the box are handled here; everything else goes to the base filter.
    if (watched != Text1 || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Shift+Enter would put a Unicode line separator into the notes, which other
    // editors do not show as a line end: make it an ordinary new line.
    if (key->matches(QKeySequence::InsertLineSeparator)) {
        QTextCursor cursor = Text1->textCursor();
        // insertBlock makes an ordinary paragraph break; the new paragraph takes the block format,
        // and so the line end, of the one it splits.
        cursor.insertBlock();
        Text1->setTextCursor(cursor);
        Text1->ensureCursorVisible();
        // Returning true stops the box from inserting the separator itself.
        return true;
    }
    // Escape and the desktop's close keys (Ctrl+W) close the window as its
    // title bar does, so the notes are saved.
    if ((key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) ||
        key->matches(QKeySequence::Close)) {
        // close() runs closeEvent, so the notes are saved, or the user is asked, just as with the
        // title bar.
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tarvelo
