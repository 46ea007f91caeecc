#include "converter/LocatorConverter.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ActivationWatcher.h"
#include "common/QtText.h"
#include "common/ValueLabel.h"
#include "common/Widgets.h"
#include "converter/ConverterLogic.h"

namespace tarvelo {
namespace {

const QString kNoResult = QStringLiteral("0\u00B0");  // 0 and the degree sign

bool isEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

LocatorConverter::LocatorConverter(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("LocatorConverter"));
    setWindowTitle(QStringLiteral("Locator Converter"));
    markProgramWindow(this);
    buildControls();
    Form_Load();
}

void LocatorConverter::buildControls() {
    Frame3 = named(new QGroupBox(QStringLiteral("Locator Calculator/Converter"), this), "Frame3");
    Frame5 = named(new QFrame(Frame3), "Frame5");
    Frame5->setFrameShape(QFrame::StyledPanel);
    Frame5->setFrameShadow(QFrame::Sunken);

    // Maiden To World.
    Frame6 = named(new QGroupBox(QStringLiteral("Maiden To World"), Frame5), "Frame6");
    Label1 = named(new QLabel(QStringLiteral("Maidenhead:"), Frame6), "Label1");
    Text1 = named(new QLineEdit(Frame6), "Text1");
    Text1->setMaxLength(6);
    Text1->setToolTip(QStringLiteral("Maidenhead locator, Example: JO20AW"));
    Command6 = named(new QPushButton(QStringLiteral("&OK"), Frame6), "Command6");
    Label2 = named(new QLabel(QStringLiteral("Longitude:"), Frame6), "Label2");
    Label4 = named(new QLabel(kNoResult, Frame6), "Label4");
    Label3 = named(new QLabel(QStringLiteral("Latitude:"), Frame6), "Label3");
    Label5 = named(new QLabel(kNoResult, Frame6), "Label5");
    Command10 = named(new QPushButton(QStringLiteral("&Copy"), Frame6), "Command10");

    auto* maidenGrid = new QGridLayout(Frame6);
    maidenGrid->addWidget(Label1, 0, 0);
    maidenGrid->addWidget(Text1, 0, 1);
    maidenGrid->addWidget(Command6, 0, 2);
    maidenGrid->addWidget(Label2, 1, 0);
    maidenGrid->addWidget(Label4, 1, 1);
    maidenGrid->addWidget(Label3, 2, 0);
    maidenGrid->addWidget(Label5, 2, 1);
    maidenGrid->addWidget(Command10, 2, 2);
    maidenGrid->setColumnStretch(1, 1);
    maidenGrid->setRowStretch(3, 1);

    // World To Maiden.
    Frame4 = named(new QGroupBox(QStringLiteral("World To Maiden"), Frame5), "Frame4");
    Label16 = named(new QLabel(QStringLiteral("Longitude:"), Frame4), "Label16");
    Text2 = named(new QLineEdit(Frame4), "Text2");
    Text2->setMaxLength(10);
    Text2->setToolTip(QStringLiteral("Longitude, Example: 4.041"));
    Combo3 = named(new QComboBox(Frame4), "Combo3");
    Label17 = named(new QLabel(QStringLiteral("Latitude:"), Frame4), "Label17");
    Text3 = named(new QLineEdit(Frame4), "Text3");
    Text3->setMaxLength(10);
    Text3->setToolTip(QStringLiteral("Latitude, Example: 50.93"));
    Combo4 = named(new QComboBox(Frame4), "Combo4");
    Command7 = named(new QPushButton(QStringLiteral("O&K"), Frame4), "Command7");
    Label18 = named(new QLabel(QStringLiteral("Maidenhead:"), Frame4), "Label18");
    // Each box is named (for screen readers too) by the label before it.
    Label1->setBuddy(Text1);
    Label16->setBuddy(Text2);
    Label17->setBuddy(Text3);
    // The hemisphere boxes stand beside those boxes with no caption of their
    // own. A combo box is spoken by the label that leads to it (on Linux its
    // name is its text), so each gets one that only screen readers meet.
    for (const auto& [combo, purpose] :
         {std::pair{Combo3, "Longitude east or west"}, std::pair{Combo4, "Latitude north or south"}}) {
        auto* label = new QLabel(QString::fromLatin1(purpose), Frame4);
        label->setBuddy(combo);
        label->hide();
    }
    Label19 = named(new QLabel(QStringLiteral("none"), Frame4), "Label19");
    markValueLabel(Label4, QStringLiteral("Longitude"));
    markValueLabel(Label5, QStringLiteral("Latitude"));
    markValueLabel(Label19, QStringLiteral("Maidenhead"));
    Command9 = named(new QPushButton(QStringLiteral("Co&py"), Frame4), "Command9");
    for (QComboBox* combo : {Combo3, Combo4}) {
        combo->setEditable(true);
        // Typing into the box and pressing Enter must not grow the list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // A typed "e" or "s" stays as typed (and so counts as west or north):
        // the box completes only to an entry of the same case.
        combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
        combo->setMinimumContentsLength(2);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }

    auto* worldGrid = new QGridLayout(Frame4);
    worldGrid->addWidget(Label16, 0, 0);
    worldGrid->addWidget(Text2, 0, 1);
    worldGrid->addWidget(Combo3, 0, 2);
    worldGrid->addWidget(Label17, 1, 0);
    worldGrid->addWidget(Text3, 1, 1);
    worldGrid->addWidget(Combo4, 1, 2);
    worldGrid->addWidget(Command7, 1, 3);
    worldGrid->addWidget(Label18, 2, 0);
    worldGrid->addWidget(Label19, 2, 1, 1, 2);
    worldGrid->addWidget(Command9, 2, 3);
    worldGrid->setColumnStretch(1, 1);
    worldGrid->setRowStretch(3, 1);

    auto* groups = new QHBoxLayout(Frame5);
    groups->addWidget(Frame6);
    groups->addWidget(Frame4);
    auto* outer = new QVBoxLayout(Frame3);
    outer->addWidget(Frame5);

    Command2 = named(new QPushButton(QStringLiteral("E&xit"), this), "Command2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command2);
    auto* window = new QVBoxLayout(this);
    window->addWidget(Frame3);
    window->addLayout(buttons);

    // Each frame has its OK and Copy: a screen reader tells them apart by these.
    Command6->setAccessibleDescription(QStringLiteral("Convert the locator to longitude and latitude"));
    Command10->setAccessibleDescription(QStringLiteral("Copy the longitude and latitude"));
    Command7->setAccessibleDescription(
        QStringLiteral("Convert the longitude and latitude to a locator"));
    Command9->setAccessibleDescription(QStringLiteral("Copy the locator"));

    // Enter is handled by the boxes themselves and by keyPressEvent; no button
    // is the dialog's default (nor drawn as one).
    for (QPushButton* b : {Command6, Command10, Command7, Command9, Command2}) b->setAutoDefault(false);

    setTabOrder(Text1, Command6);
    setTabOrder(Command6, Command10);
    setTabOrder(Command10, Text2);
    setTabOrder(Text2, Combo3);
    setTabOrder(Combo3, Text3);
    setTabOrder(Text3, Combo4);
    setTabOrder(Combo4, Command7);
    setTabOrder(Command7, Command9);
    setTabOrder(Command9, Command2);

    Text1->installEventFilter(this);
    // The locator is upper-cased when the focus moves on to another control of
    // the converter; a message box, another window or a popup taking the focus
    // changes nothing.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old == Text1 && now && isAncestorOf(now)) Text1_LostFocus();
    });
    Text2->installEventFilter(this);
    Text3->installEventFilter(this);

    connect(Command6, &QPushButton::clicked, this, &LocatorConverter::Command6_Click);
    connect(Command10, &QPushButton::clicked, this, &LocatorConverter::Command10_Click);
    connect(Command7, &QPushButton::clicked, this, &LocatorConverter::Command7_Click);
    connect(Command9, &QPushButton::clicked, this, &LocatorConverter::Command9_Click);
    connect(Command2, &QPushButton::clicked, this, &LocatorConverter::Command2_Click);

    Text1->setFocus();
}

void LocatorConverter::Form_Load() {
    Combo3->addItem(QStringLiteral("E"));
    Combo3->addItem(QStringLiteral("W"));
    Combo4->addItem(QStringLiteral("N"));
    Combo4->addItem(QStringLiteral("S"));
    Combo3->setCurrentIndex(0);
    Combo4->setCurrentIndex(0);
}

bool LocatorConverter::eventFilter(QObject* watched, QEvent* event) {
    if (isEnter(event)) {
        if (watched == Text1) {
            Command6_Click();
            return true;
        }
        if (watched == Text2) {
            Text3->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (watched == Text3) {
            Command7_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LocatorConverter::keyPressEvent(QKeyEvent* event) {
    // Enter clicks a button that has the focus; anywhere else (the hemisphere
    // boxes) it does nothing.
    if (isEnter(event)) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) button->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QString LocatorConverter::decimalSeparator() { return QLocale().decimalPoint(); }

void LocatorConverter::inputError(const QString& text) {
    ctx_.services.messageBox(this, text, MsgIcon::Exclamation, QString::fromLatin1(kInputErrorTitle));
}

void LocatorConverter::Text1_LostFocus() {
    const QString upper = upperSameLength(Text1->text());
    if (upper != Text1->text()) Text1->setText(upper);
}

void LocatorConverter::Command6_Click() {
    const std::optional<WorldTexts> texts =
        locatorToWorld(toStdUtf8(Text1->text()), toStdUtf8(decimalSeparator()));
    if (!texts) {
        inputError(QString::fromLatin1(kLocatorTooShortText));
        return;
    }
    Text1->setText(upperSameLength(Text1->text()));
    WorldLonText = fromUtf8(texts->WorldLonText);
    WorldLatText = fromUtf8(texts->WorldLatText);
    Label4->setText(WorldLonText);
    Label5->setText(WorldLatText);
    // A new locator typed into the box replaces the old one.
    Text1->setSelection(0, static_cast<int>(Text1->text().size()));
}

void LocatorConverter::Command10_Click() {
    ctx_.services.clearClipboard();
    ctx_.services.setClipboardText(fromUtf8(maidenToWorldCopyText(
        toStdUtf8(Text1->text()), toStdUtf8(Label4->text()), toStdUtf8(Label5->text()))));
}

void LocatorConverter::Command7_Click() {
    const std::string separator = toStdUtf8(decimalSeparator());
    const CoordinatesResult result =
        coordinatesToLocator(toStdUtf8(Text2->text()), toStdUtf8(Combo3->currentText()),
                             toStdUtf8(Text3->text()), toStdUtf8(Combo4->currentText()), separator);
    if (result.error != CoordinateError::None) {
        inputError(fromUtf8(coordinateErrorText(result.error, separator)));
        // Straight back to the box to mend.
        QLineEdit* box = result.error == CoordinateError::Longitude ? Text2 : Text3;
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return;
    }
    Label19->setText(fromUtf8(result.locator));
}

void LocatorConverter::Command9_Click() {
    ctx_.services.clearClipboard();
    ctx_.services.setClipboardText(fromUtf8(worldToMaidenCopyText(
        toStdUtf8(Text2->text()), toStdUtf8(Text3->text()), toStdUtf8(Label19->text()))));
}

void LocatorConverter::Command2_Click() { close(); }

}  // namespace tarvelo
