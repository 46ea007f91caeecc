#pragma once
// Small helpers for building windows.
#include <QString>

namespace tarvelo {

// Gives a control the name the program knows it by (also what tests look for).
template <typename W>
W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

template <typename W>
W* named(W* widget, const char* name) {
    return named(widget, QString::fromLatin1(name));
}

}  // namespace tarvelo
