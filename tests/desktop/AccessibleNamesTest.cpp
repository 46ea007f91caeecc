// Every control of every window has a name a screen reader can speak: its
// caption or its label, never nothing and never just the frame around it; and
// each Alt+letter of a window leads to one control.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QMap>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>
#include <memory>

#include "accessories/Help.h"
#include "accessories/NoteIt.h"
#include "accessories/frmAbout.h"
#include "beammap/BeamMapWindow.h"
#include "common/AppContext.h"
#include "converter/LocatorConverter.h"
#include "addprefix/Form2.h"
#include "main/Form1.h"
#include "map/Form4.h"
#include "map/Form5.h"
#include "rotator/RotatorDialog.h"
#include "tests/support/ProgramFolder.h"

namespace tarvelo {
namespace {

bool isControl(QWidget* widget) {
    return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
           qobject_cast<QComboBox*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
           qobject_cast<QTextEdit*>(widget) || qobject_cast<QListWidget*>(widget) ||
           qobject_cast<QLabel*>(widget);
}

// The line edit inside an editable combo box or a spin box speaks for the box.
bool partOfABox(QWidget* widget) {
    return qobject_cast<QComboBox*>(widget->parentWidget()) ||
           qobject_cast<QAbstractSpinBox*>(widget->parentWidget());
}

// The title of the nearest frame around the widget when other controls share
// that frame (a frame around one control is that control's label); empty else.
QString sharedFrameTitle(QWidget* widget) {
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        auto* frame = qobject_cast<QGroupBox*>(up);
        if (!frame) continue;
        int controls = 0;
        for (QWidget* inside : frame->findChildren<QWidget*>())
            if (isControl(inside) && !partOfABox(inside)) ++controls;
        return controls > 1 ? frame->title() : QString();
    }
    return {};
}

// A label that shows no text and no picture (a status line with nothing to
// tell) has nothing to speak.
bool showsNothing(QWidget* widget) {
    auto* label = qobject_cast<QLabel*>(widget);
    return label && label->text().isEmpty() && label->pixmap().isNull();
}

// The controls whose spoken name is empty or only the frame's title, as
// "objectName (class)".
QStringList unnamedControls(QWidget* window) {
    QStringList unnamed;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!isControl(widget) || partOfABox(widget) || showsNothing(widget)) continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        const QString name = accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
        const QString frame = sharedFrameTitle(widget);
        // A button captioned like its frame speaks its own caption.
        auto* button = qobject_cast<QAbstractButton*>(widget);
        const bool ownCaption = button && QString(button->text()).remove(QLatin1Char('&')) == name;
        if (name.isEmpty() || (!ownCaption && !frame.isEmpty() && name == frame))
            unnamed << QStringLiteral("%1 (%2) \"%3\"")
                           .arg(widget->objectName(),
                                QString::fromLatin1(widget->metaObject()->className()), name);
    }
    return unnamed;
}

struct WindowCase {
    const char* name;
    std::function<QWidget*(AppContext&)> create;
};

class AccessibleNames : public ::testing::TestWithParam<WindowCase> {};

TEST_P(AccessibleNames, EveryControlHasItsOwnName) {
    test::ProgramFolder folder;
    std::unique_ptr<QWidget> window(GetParam().create(folder.ctx));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    const QStringList unnamed = unnamedControls(window.get());
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QStringLiteral(", ")).toStdString();
}

// Two controls of a kind that Tab reaches under one name (the converter's two
// OK buttons) are told apart by their descriptions, which a screen reader
// reads after the name.
TEST_P(AccessibleNames, ControlsOfOneNameAreToldApart) {
    test::ProgramFolder folder;
    std::unique_ptr<QWidget> window(GetParam().create(folder.ctx));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QMap<QString, QStringList> alike;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!isControl(widget) || partOfABox(widget) || !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible) continue;
        const QString spoken =
            QStringLiteral("%1 \"%2\" (%3)")
                .arg(QString::fromLatin1(widget->metaObject()->className()),
                     accessible->text(QAccessible::Name), accessible->text(QAccessible::Description));
        alike[spoken] << widget->objectName();
    }
    for (auto it = alike.cbegin(); it != alike.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1)
            << it.key().toStdString() << ": " << it.value().join(QStringLiteral(", ")).toStdString();
}

// The captions with a mnemonic: buttons and options, labels that lead to a
// box, frames. Hidden ones count too: they share the letters once shown.
QString mnemonicCaption(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy()) return label->text();
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) return frame->title();
    return {};
}

TEST_P(AccessibleNames, EachMnemonicLetterLeadsToOneControl) {
    test::ProgramFolder folder;
    std::unique_ptr<QWidget> window(GetParam().create(folder.ctx));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QMap<int, QStringList> users;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(mnemonicCaption(widget));
        if (!mnemonic.isEmpty())
            users[mnemonic[0].toCombined()]
                << widget->objectName() + " \"" + mnemonicCaption(widget) + "\"";
    }
    for (auto it = users.cbegin(); it != users.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << QKeySequence(it.key()).toString().toStdString() << ": "
                                        << it.value().join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, AccessibleNames,
    ::testing::Values(
        WindowCase{"Form1", [](AppContext& ctx) -> QWidget* { return new Form1(ctx, QString()); }},
        WindowCase{"Form2", [](AppContext& ctx) -> QWidget* { return new Form2(ctx); }},
        WindowCase{"Form4", [](AppContext& ctx) -> QWidget* { return new Form4(ctx); }},
        WindowCase{"Form5", [](AppContext& ctx) -> QWidget* { return new Form5(ctx); }},
        WindowCase{"LocatorConverter",
                   [](AppContext& ctx) -> QWidget* { return new LocatorConverter(ctx); }},
        WindowCase{"NoteIt", [](AppContext& ctx) -> QWidget* { return new NoteIt(ctx); }},
        WindowCase{"Help", [](AppContext& ctx) -> QWidget* { return new Help(ctx); }},
        WindowCase{"frmAbout", [](AppContext& ctx) -> QWidget* { return new frmAbout(ctx); }},
        WindowCase{"BeamMapWindow",
                   [](AppContext& ctx) -> QWidget* {
                       return new BeamMapWindow(ctx.services, "countries-110m.json");
                   }},
        WindowCase{
            "RotatorDialog",
            [](AppContext& ctx) -> QWidget* { return new RotatorDialog(ctx.services, nullptr); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvelo
