#pragma once
// Small helpers for building windows.
#include <QLabel>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <type_traits>

namespace tarvelo {

// Gives a control the name the program knows it by (also what tests look for).
// A label shows its text as plain text: what it shows may come from a file,
// and markup there must never load a picture or lay out a page.
template <typename W>
W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    if constexpr (std::is_base_of_v<QLabel, W>) widget->setTextFormat(Qt::PlainText);
    return widget;
}

template <typename W>
W* named(W* widget, const char* name) {
    return named(widget, QString::fromLatin1(name));
}

// Tab moves through the controls in this order (the order they stand in the
// window, not the order they were made in).
inline void chainTabOrder(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous) QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

}  // namespace tarvelo
