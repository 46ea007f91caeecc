/*
 * Edits the rotator settings: whether the rotator is used, the daemon's host and port, and the
 * correction. The controls start from the stored settings. settings() turns the controls into a
 * RotatorSettings value, or nothing when the host and port do not parse. check runs on every host
 * edit and enables OK only when settings() succeeds. On OK the settings are read again, written to
 * the store, and saved is emitted before the dialog closes.
 */
#include "rotator/RotatorDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/QtText.h"
#include "common/Widgets.h"
#include "rotator/RotatorStore.h"

namespace tarvelo {

RotatorDialog::RotatorDialog(Services& services, QWidget* parent) : QDialog(parent), services_(services) {
    setObjectName("RotatorDialog");
    setWindowTitle("Rotator settings");
    // Every control is filled from the stored settings before the first check runs.
    const RotatorSettings stored = loadRotatorSettings(services);

    onBox = named(new QCheckBox("&Use the rotator", this), "rotatorOn");
    onBox->setToolTip("Show the antenna's heading and offer to turn it (Hamlib's rotctld)");
    onBox->setChecked(stored.on);
    hostEdit = named(new QLineEdit(fromUtf8(stored.endpoint.host), this), "rotatorHost");
    hostEdit->setAccessibleName("rotctld host");
    hostEdit->setToolTip("The computer where rotctld runs: a name or an address");
    portBox = named(new QSpinBox(this), "rotatorPort");
    // The port box allows only valid TCP port numbers, from 1 to 65535.
    portBox->setRange(1, 65535);
    portBox->setValue(stored.endpoint.port);
    portBox->setAccessibleName("rotctld port");
    offsetBox = named(new QDoubleSpinBox(this), "rotatorOffset");
    // The correction is limited to plus or minus 180 degrees, in tenths.
    offsetBox->setRange(-180, 180);
    offsetBox->setDecimals(1);
    offsetBox->setSuffix(QStringLiteral("\u00B0"));
    offsetBox->setValue(stored.offset);
    offsetBox->setAccessibleName("Correction: the rotator's reading when the antenna points north");
    offsetBox->setToolTip("The rotator's reading when the antenna points north: 0, or 180 for a rotator "
                          "whose zero is south");
    problem = named(new QLabel(this), "rotatorProblem");
    problem->setWordWrap(true);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* form = new QFormLayout;
    form->addRow(onBox);
    auto* hostLabel = new QLabel("&Host:", this);
    hostLabel->setBuddy(hostEdit);
    form->addRow(hostLabel, hostEdit);
    auto* portLabel = new QLabel("&Port:", this);
    portLabel->setBuddy(portBox);
    form->addRow(portLabel, portBox);
    auto* offsetLabel = new QLabel("&Correction:", this);
    offsetLabel->setBuddy(offsetBox);
    form->addRow(offsetLabel, offsetBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(problem);
    layout->addWidget(buttons);

    // Only host edits re-run check; the port and correction boxes hold their values within their
    // ranges.
    connect(hostEdit, &QLineEdit::textChanged, this, &RotatorDialog::check);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The settings are read again here. If they do not parse, the dialog stays open, and nothing
    // is written or emitted.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        const auto chosen = settings();
        if (!chosen) return;
        // The store is written before saved is emitted, so listeners that reload from the store
        // see the new values.
        saveRotatorSettings(services_, *chosen);
        emit saved();
        accept();
    });
    // Running check once at start disables OK at once if the stored host does not parse.
    check();
}

std::optional<RotatorSettings> RotatorDialog::settings() const {
    const QString host = hostEdit->text().trimmed();
    // A host containing ':' is taken as an IPv6 address and bracketed. For example, "::1" with
    // port 4533 becomes "[::1]:4533", while "localhost" becomes "localhost:4533".
    const bool ipv6 = host.contains(QLatin1Char(':'));
    const auto endpoint = parseEndpoint(
        toStdUtf8((ipv6 ? "[" + host + "]" : host) + QLatin1Char(':') + QString::number(portBox->value())));
    if (!endpoint) return std::nullopt;
    RotatorSettings chosen;
    chosen.on = onBox->isChecked();
    chosen.endpoint = *endpoint;
    chosen.offset = offsetBox->value();
    return chosen;
}

void RotatorDialog::check() {
    const bool ok = settings().has_value();
    problem->setText(ok ? QString() : QStringLiteral("The host needs a name or an address without blanks."));
    buttons->button(QDialogButtonBox::Ok)->setEnabled(ok);
}

// open() shows the dialog window-modal and returns at once. WA_DeleteOnClose frees the dialog when
// it closes.
void openRotatorSettings(Services& services, QWidget* parent, std::function<void()> whenSaved) {
    auto* dialog = new RotatorDialog(services, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The callback runs with parent as its context, so it is dropped if parent is destroyed first.
    // An empty whenSaved is skipped.
    QObject::connect(dialog, &RotatorDialog::saved, parent, [whenSaved] {
        if (whenSaved) whenSaved();
    });
    dialog->open();
}

}  // namespace tarvelo
