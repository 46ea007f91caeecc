#pragma once
// The external editor on the prefix database: records are changed and deleted
// only there.
#include <QString>
#include <QStringList>

#include "common/AppContext.h"

class QWidget;

namespace tarvelo {

// Word processors that can save plain text, tried in this order for the
// word-processor default.
inline const QStringList kWordProcessors{QStringLiteral("lowriter"), QStringLiteral("abiword"),
                                         QStringLiteral("calligrawords")};
// The plain-text default: the desktop's own handler for the file, normally its
// text editor.
inline const QString kDesktopOpener = QStringLiteral("xdg-open");
// Desktop text editors, tried in this order when the desktop names no handler
// for text files.
inline const QStringList kTextEditors{QStringLiteral("gnome-text-editor"),
                                      QStringLiteral("gedit"),
                                      QStringLiteral("kate"),
                                      QStringLiteral("kwrite"),
                                      QStringLiteral("mousepad"),
                                      QStringLiteral("pluma"),
                                      QStringLiteral("xed"),
                                      QStringLiteral("featherpad"),
                                      QStringLiteral("geany"),
                                      QStringLiteral("leafpad")};

// The editor used when the settings file names none: kind 2 the first word
// processor installed; otherwise the desktop's handler for text files when it
// has one, else the first desktop text editor installed, else the desktop's
// opener all the same.
QString defaultEditorName(int editorKind, Services& services);

// Starts the editor on "country.txt" in the program folder, without waiting.
// Fills in EditorName when it is empty; reminds a word-processor user to save as
// plain text; reports an editor that cannot be started. An EditorName that names
// an existing file is that program, blanks and all; any other is split into the
// program and its arguments as a shell splits words (quotes, backslashes), but
// no shell runs it: nothing in it can start anything but that program.
void StartExtEditor(AppContext& ctx, QWidget* parent);

}  // namespace tarvelo
