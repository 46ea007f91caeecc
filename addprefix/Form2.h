#pragma once
// The add-prefix dialog: appends one record at a time to the prefix database and
// starts the external editor for changes and deletions.
#include <QDialog>

#include "common/AppContext.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelo {

class Form2 : public QDialog {
    Q_OBJECT
public:
    explicit Form2(AppContext& ctx, QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* Text1;  // prefix
    QLabel* Label2;
    QLineEdit* Text2;  // country
    QLabel* Label3;
    QLineEdit* Text3;  // DXCC
    QLabel* Label4;
    QComboBox* Combo2;  // CQ zone
    QPushButton* Command1;
    QPushButton* Command4;
    QPushButton* Command3;
    QPushButton* Command2;
    QPushButton* Command5;  // "Update from cty.dat..."
    QPushButton* Command6;  // "Update from Country Files"
    QGroupBox* Frame1;
    QLabel* Picture1;

    void Form_Load();
    void Text3_GotFocus();
    void Command1_Click();
    void Command4_Click();
    void Command3_Click();
    void Command2_Click();
    void Command5_Click();
    void Command6_Click();
    void AddPrefix();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppContext& ctx_;
};

}  // namespace tarvelo
