#pragma once
// The notes window: a free-text notebook kept in noteit.txt in the program folder.
#include <QString>
#include <QWidget>

#include "accessories/TextFiles.h"
#include "common/AppContext.h"

class QCloseEvent;
class QLabel;
class QPlainTextEdit;

namespace tarvelo {

class NoteIt : public QWidget {
    Q_OBJECT
public:
    // A top-level window of its own (also when given a parent); deletes itself
    // when closed.
    explicit NoteIt(AppContext& ctx, QWidget* parent = nullptr);

    QLabel* Label1;
    QPlainTextEdit* Text1;

    // The notes as the window keeps them: lines end in CR LF.
    QString notesText() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    // Saves the notes. Returns why they could not be saved; empty when they
    // were saved or there was nothing to save.
    QString saveNotes();
    void saveAtQuit();

    AppContext& ctx_;
    // Set when noteit.txt exists but was not read: writing the box over it
    // would destroy notes the user never saw, so it is left alone.
    QString keepFileReason_;
    // The notes file as the window read it: a save finds whether another
    // window saved over it since.
    LoadedText loaded_;
    bool saved_ = false;
};

}  // namespace tarvelo
