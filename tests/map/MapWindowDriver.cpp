// A small launcher for trying the map window by hand (under Xvfb or on a
// desktop): one button opens the map window, or brings the open one to the front.
// Built into the program folder, so the shipped maps are at hand.
#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include "common/ActivationWatcher.h"
#include "common/AppContext.h"
#include "common/QtServices.h"
#include "map/Form4.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tarvelo::QtServices services;
    tarvelo::AppContext ctx{services, {}};

    QPushButton launcher("&Locator...");
    launcher.setWindowTitle("Map window driver");
    tarvelo::markProgramWindow(&launcher);
    QPointer<tarvelo::Form4> map;
    QObject::connect(&launcher, &QPushButton::clicked, [&] {
        if (map) {
            map->raise();
            map->activateWindow();
            return;
        }
        map = new tarvelo::Form4(ctx);
        map->show();
    });
    launcher.move(0, 0);
    launcher.resize(160, 40);
    launcher.show();
    launcher.click();
    return app.exec();
}
