#pragma once
// The rotator settings: on or off, the daemon's host and port, the correction.
// Opened window-modal beside the window that asks; OK writes the per-user store.
#include <QDialog>
#include <functional>
#include <optional>

#include "common/Services.h"
#include "rotator/RotatorSettings.h"

class QCheckBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace tarvelo {

class RotatorDialog : public QDialog {
    Q_OBJECT
public:
    RotatorDialog(Services& services, QWidget* parent);

    // The settings as the controls show them; nothing while the host is no host.
    std::optional<RotatorSettings> settings() const;

    QCheckBox* onBox;
    QLineEdit* hostEdit;
    QSpinBox* portBox;
    QDoubleSpinBox* offsetBox;
    QLabel* problem;
    QDialogButtonBox* buttons;

signals:
    // The settings were written to the store.
    void saved();

private:
    void check();
    Services& services_;
};

// Opens the dialog (window-modal, not waiting); then runs whenSaved after OK.
void openRotatorSettings(Services& services, QWidget* parent, std::function<void()> whenSaved);

}  // namespace tarvelo
