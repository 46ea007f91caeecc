// The program: the main window, after the hidden command-line lookup had its
// chance to answer without any window.
#include <QApplication>
#include <QStringList>

#include "common/AppContext.h"
#include "common/QtServices.h"
#include "main/ExitWhenPainted.h"
#include "main/Form1.h"
#include "main/HiddenLookup.h"

int main(int argc, char** argv) {
    if (const auto exitCode = tarvelo::runHiddenLookupIfAsked(argc, argv)) return *exitCode;

    QApplication app(argc, argv);
    tarvelo::QtServices services;
    tarvelo::AppContext ctx{services, {}};
    tarvelo::Form1 form(ctx, QCoreApplication::arguments().mid(1).join(QLatin1Char(' ')));
    if (qEnvironmentVariableIsSet("TARVELO_EXIT_AFTER_SHOW"))
        form.installEventFilter(new tarvelo::ExitWhenPainted(&form));
    form.show();
    return QApplication::exec();
}
