// Every control of every window has a name a screen reader can speak: its
// caption or its label, never nothing and never just the frame around it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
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
#include "common/AppContext.h"
#include "converter/LocatorConverter.h"
#include "addprefix/Form2.h"
#include "main/Form1.h"
#include "map/Form4.h"
#include "map/Form5.h"
#include "tests/support/ProgramFolder.h"

namespace tarvelo {
namespace {

bool isControl(QWidget* widget) {
    return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
           qobject_cast<QComboBox*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
           qobject_cast<QTextEdit*>(widget) || qobject_cast<QListWidget*>(widget) ||
           qobject_cast<QLabel*>(widget);
}

// The title of the nearest frame around the widget when other controls share
// that frame (a frame around one control is that control's label); empty else.
QString sharedFrameTitle(QWidget* widget) {
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        auto* frame = qobject_cast<QGroupBox*>(up);
        if (!frame) continue;
        int controls = 0;
        for (QWidget* inside : frame->findChildren<QWidget*>())
            if (isControl(inside) && !qobject_cast<QComboBox*>(inside->parentWidget())) ++controls;
        return controls > 1 ? frame->title() : QString();
    }
    return {};
}

// The controls whose spoken name is empty or only the frame's title, as
// "objectName (class)"; the line edit inside an editable combo box speaks for
// the box and is left out.
QStringList unnamedControls(QWidget* window) {
    QStringList unnamed;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!isControl(widget) || qobject_cast<QComboBox*>(widget->parentWidget())) continue;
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
        WindowCase{"frmAbout", [](AppContext& ctx) -> QWidget* { return new frmAbout(ctx); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvelo
