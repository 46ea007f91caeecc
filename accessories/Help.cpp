#include "accessories/Help.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "accessories/TextFiles.h"
#include "common/ActivationWatcher.h"
#include "common/QtFiles.h"

namespace tarvelo {

namespace {

// Courier New 9 pt, or the system's fixed-pitch font where Courier New (or a
// font standing in for it) is not fixed-pitch.
QFont manualFont() {
    QFont font(QStringLiteral("Courier New"), 9);
    font.setStyleHint(QFont::TypeWriter);
    if (QFontInfo(font).fixedPitch()) return font;
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(9);
    return fixed;
}

}  // namespace

Help::Help(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("Help"));
    setModal(true);
    setWindowTitle(QStringLiteral("Help: Reading Tarvelo Manual 'README.TXT'"));
    markProgramWindow(this);

    const TextWindowParts parts =
        layOutTextWindow(*this, QStringLiteral("Tarvelo HELP"), QColor(64, 64, 64));
    Label1 = parts.Label1;
    Text1 = parts.Text1;
    Text1->setReadOnly(true);
    // Read only, yet the user may still select, copy and move about by keyboard.
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text1->setFont(manualFont());

    // Room for the manual's 78 columns beside the scroll bar.
    const QFontMetrics metrics(Text1->font());
    const int textWidth = metrics.horizontalAdvance(QString(80, u'M'));
    resize(textWidth + Text1->verticalScrollBar()->sizeHint().width() + 40, 600);

    Form_Load();
}

std::string Help::manualPath() const { return programFiles(ctx_.services).readPath("readme.txt"); }

void Help::Form_Load() {
    const LoadedText loaded = loadLinesFile(manualPath());
    if (loaded.status == LoadedText::Status::Loaded) {
        setBoxText(*Text1, loaded.text);
    } else if (const QString refusal = refusalText(loaded.status); !refusal.isEmpty()) {
        ctx_.services.messageBox(
            parentWidget(),
            QStringLiteral("The manual\r") + QDir::toNativeSeparators(qtPath(manualPath())) +
                QStringLiteral("\r") + refusal + QStringLiteral(", too much to show here."),
            MsgIcon::Exclamation, QStringLiteral("Help"));
    }
    // A missing or unreadable manual leaves the box empty, without a message.
}

}  // namespace tarvelo
