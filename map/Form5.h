#pragma once
// The map selector: the picture files of the program folder with a preview.
#include <QDialog>
#include <optional>

#include "common/AppContext.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tarvelo {

class Form5 : public QDialog {
    Q_OBJECT
public:
    explicit Form5(AppContext& ctx, QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QListWidget* File1;
    QLabel* Label1;
    QLabel* Image1;
    QPushButton* Command1;  // OK
    QPushButton* Command2;  // Cancel

    void File1_Click();
    void Command1_Click();

    // What OK took: the selected file, or an empty name when none was selected;
    // nothing while the dialog was not ended with OK.
    const std::optional<QString>& choice() const { return choice_; }

    // Shows the selector and returns its choice.
    static std::optional<QString> chooseMap(AppContext& ctx, QWidget* parent);

private:
    AppContext& ctx_;
    std::optional<QString> choice_;
};

}  // namespace tarvelo
