/*
 * Builds the About dialog: drawn pictures, the version, a description, notices, contact lines and
 * two buttons, laid out in one column of fixed width. Label2, Label5 and Image3 act as links
 * through the dialog's event filter. The filter turns a left click, or Enter, Return or Space,
 * into linkClicked and its OpenWebPage call, and it underlines the focused link. Form_Load, the
 * constructor's last step, sets the title and puts the program's version numbers into the version
 * line.
 */
#include "accessories/frmAbout.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "accessories/OpenWebPage.h"
#include "accessories/SysInfo.h"
#include "common/ActivationWatcher.h"
#include "common/Pictures.h"
#include "common/ProjectInfo.h"
#include "common/Version.h"
#include "common/Widgets.h"

namespace tarvelo {

namespace {

const char* const kDescription =
    "This program searches very fast a typed prefix in a database of more then 2200 DXCC "
    "prefixes and countries. It calaculates the distance, azimuth, longitude and latitude "
    "between two Maidenhead locators...and shows it on a map";

QLabel* newLabel(QWidget* parent, const char* name, const QString& text) {
    // Each label is a child of the dialog, which owns and deletes it.
    return named(new QLabel(text, parent), name);
}

// The author's name, with the call sign when there is one.
QString signature() {
    QString text = QString::fromUtf8(project::kAuthor);
    // An empty call sign adds nothing: its first character is tested against the terminating zero.
    if (*project::kCallSign) text += QStringLiteral(", ") + QString::fromUtf8(project::kCallSign);
    return text;
}

// The palette's link colour (blue on a light theme, readable on a dark one) and
// a pointing hand: the label opens a web page when clicked, or when Enter or
// Space is pressed while it has the focus.
void makeLink(QLabel* label) {
    label->setForegroundRole(QPalette::Link);
    label->setCursor(Qt::PointingHandCursor);
    // StrongFocus lets Tab or a click give the label focus, which the key handling in eventFilter
    // needs.
    label->setFocusPolicy(Qt::StrongFocus);
}

// A label has no focus frame of its own: the focused link is underlined.
void showLinkFocus(QWidget* link, bool focused) {
    // The font is changed instead of drawing a frame; on focus out the underline is removed again.
    QFont font = link->font();
    font.setUnderline(focused);
    link->setFont(font);
}

QFrame* newLine(QWidget* parent) {
    auto* line = named(new QFrame(parent), "Line1");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

frmAbout::frmAbout(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);
    markProgramWindow(this);

    Image1 = newLabel(this, "Image1", {});
    Image1->setPixmap(emblemPicture(64));
    Image2 = newLabel(this, "Image2", {});
    Image2->setPixmap(bannerPicture(420, 64));
    // Both pictures carry the program title as their accessible name, since a pixmap has no text
    // of its own.
    Image1->setAccessibleName(QString::fromLatin1(kProgramTitle));
    Image2->setAccessibleName(QString::fromLatin1(kProgramTitle));

    lblDescription = newLabel(this, "lblDescription", QString::fromUtf8(kDescription));
    lblDescription->setWordWrap(true);
    lblVersion = newLabel(this, "lblVersion", QStringLiteral("Version"));
    QFont bold = lblVersion->font();
    bold.setBold(true);
    lblVersion->setFont(bold);

    lblDisclaimer =
        newLabel(this, "lblDisclaimer",
                 QString::fromUtf8(project::kDisclaimer) + QStringLiteral("\n") + signature());
    lblDisclaimer->setWordWrap(true);
    Label3 = newLabel(this, "Label3",
                      QStringLiteral("Copyright (C) ") + QString::fromUtf8(project::kNoticeYears) +
                          QStringLiteral(" ") + signature());
    Label1 = newLabel(this, "Label1", QStringLiteral("e-mail-> ") + QString::fromUtf8(project::kEmail));
    // The address can be selected and copied, but it is not a link.
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label2 = newLabel(this, "Label2", QStringLiteral("URL-> ") + QString::fromUtf8(project::kHomePage));
    makeLink(Label2);
    Label4 = newLabel(this, "Label4", QStringLiteral("Updates and maps:"));
    Label5 = newLabel(this, "Label5", QString::fromUtf8(project::kProductPage));
    makeLink(Label5);
    Image3 = newLabel(this, "Image3", {});
    Image3->setPixmap(donateButtonPicture());
    Image3->setToolTip(QStringLiteral("Donate to the Tarvelo and other Vemtu projects"));
    Image3->setAccessibleName(Image3->toolTip());
    Image3->setCursor(Qt::PointingHandCursor);
    Image3->setFocusPolicy(Qt::StrongFocus);
    // Only these three labels are watched, so eventFilter may take each watched object as a
    // QWidget.
    for (QLabel* clickable : {Label2, Label5, Image3}) clickable->installEventFilter(this);

    // Two separators: one under the description and one above the buttons.
    Line1 = {newLine(this), newLine(this)};

    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    // As the default button, OK takes Enter except on a focused link, whose filter consumes the
    // key.
    cmdOK->setDefault(true);
    cmdSysInfo = named(new QPushButton(QStringLiteral("&System Info..."), this), "cmdSysInfo");
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // StartSysInfo gets this dialog as the parent of its message.
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(ctx_.services, this); });

    auto* head = new QGridLayout;
    // The emblem spans both rows at the left, beside the banner and the version line.
    head->addWidget(Image1, 0, 0, 2, 1, Qt::AlignTop);
    head->addWidget(Image2, 0, 1);
    head->addWidget(lblVersion, 1, 1);
    head->setColumnStretch(1, 1);

    auto* links = new QGridLayout;
    links->addWidget(Label1, 0, 0, 1, 2);
    links->addWidget(Label2, 1, 0, 1, 2);
    links->addWidget(Label4, 2, 0);
    links->addWidget(Label5, 2, 1);
    // The donation picture spans all three rows at the right of the contact lines.
    links->addWidget(Image3, 0, 2, 3, 1, Qt::AlignRight | Qt::AlignVCenter);
    links->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(lblDescription);
    layout->addWidget(Line1[0]);
    layout->addWidget(lblDisclaimer);
    layout->addWidget(Label3);
    layout->addSpacing(6);
    layout->addLayout(links);
    layout->addWidget(Line1[1]);
    layout->addLayout(buttons);
    // The fixed width is wider than the 420-pixel banner plus the 64-pixel emblem; the height
    // follows the layout.
    setFixedWidth(540);

    Form_Load();
}

void frmAbout::Form_Load() {
    setWindowTitle(QStringLiteral("About ") + QString::fromUtf8(kProgramTitle));
    // E.g. major 1, minor 2 and revision 3 show as "Version 1.2.3".
    lblVersion->setText(
        QStringLiteral("Version %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));
}

void frmAbout::Label2_Click() { OpenWebPage(ctx_.services, 1); }

// Label5 and the donation picture both open page 2, the product page.
void frmAbout::Label5_Click() { OpenWebPage(ctx_.services, 2); }

void frmAbout::Image3_Click() { OpenWebPage(ctx_.services, 2); }

// Maps the watched object to its click handler; any other object does nothing.
void frmAbout::linkClicked(QObject* link) {
    if (link == Label2) Label2_Click();
    else if (link == Label5) Label5_Click();
    else if (link == Image3) Image3_Click();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    auto* link = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            // A click: the left button let go over the label it was pressed on.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Checked on release rather than press, so a press dragged off the label and released
            // elsewhere opens nothing.
            if (mouse->button() == Qt::LeftButton && link->rect().contains(mouse->position().toPoint()))
                linkClicked(watched);
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                linkClicked(watched);
                // The key is consumed so that it does not go on to the dialog and its default OK
                // button.
                return true;
            }
            break;
        }
        case QEvent::FocusIn: showLinkFocus(link, true); break;
        case QEvent::FocusOut: showLinkFocus(link, false); break;
        default: break;
    }
    // Mouse releases and focus changes are passed on after handling, so the label still receives
    // them.
    return QDialog::eventFilter(watched, event);
}

}  // namespace tarvelo
