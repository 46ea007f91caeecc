// The program: the main window, after the hidden command-line lookup had its
// chance to answer without any window.
#include <QApplication>
#include <QStringList>
#include <QTimer>

#include "common/AppContext.h"
#include "common/QtServices.h"
#include "main/Form1.h"
#include "main/HiddenLookup.h"

namespace {

// For start-up measurements: end as soon as the main window has been painted once.
class ExitWhenPainted : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (const auto exitCode = tarvelo::runHiddenLookupIfAsked(argc, argv)) return *exitCode;

    QApplication app(argc, argv);
    tarvelo::QtServices services;
    tarvelo::AppContext ctx{services, {}};
    tarvelo::Form1 form(ctx, QCoreApplication::arguments().mid(1).join(QLatin1Char(' ')));
    if (qEnvironmentVariableIsSet("TARVELO_EXIT_AFTER_SHOW"))
        form.installEventFilter(new ExitWhenPainted(&form));
    form.show();
    return QApplication::exec();
}
