// A small launcher for trying the accessory windows by hand (under Xvfb or on a
// desktop): one button per window. Built into the program folder, so the
// manual and the notes file are those of the program.
#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "accessories/Help.h"
#include "accessories/NoteIt.h"
#include "accessories/frmAbout.h"
#include "common/ActivationWatcher.h"
#include "common/AppContext.h"
#include "common/QtServices.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tarvelo::QtServices services;
    tarvelo::AppContext ctx{services, {}};

    QWidget launcher;
    launcher.setWindowTitle("Accessories driver");
    tarvelo::markProgramWindow(&launcher);
    auto* layout = new QHBoxLayout(&launcher);
    auto* manual = new QPushButton("Manual", &launcher);
    auto* notes = new QPushButton("Note-It", &launcher);
    auto* about = new QPushButton("About", &launcher);
    for (QPushButton* button : {manual, notes, about}) layout->addWidget(button);

    QPointer<tarvelo::NoteIt> noteIt;
    QObject::connect(manual, &QPushButton::clicked, [&] { tarvelo::Help(ctx, &launcher).exec(); });
    QObject::connect(about, &QPushButton::clicked, [&] { tarvelo::frmAbout(ctx, &launcher).exec(); });
    QObject::connect(notes, &QPushButton::clicked, [&] {
        if (!noteIt) noteIt = new tarvelo::NoteIt(ctx, &launcher);
        noteIt->show();
        noteIt->raise();
        noteIt->activateWindow();
    });
    launcher.move(0, 0);
    launcher.show();
    return app.exec();
}
