#pragma once
// The map selector: the picture files of the program folder with a preview.
#include <QDialog>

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

private:
    AppContext& ctx_;
};

}  // namespace tarvelo
