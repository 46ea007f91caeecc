#pragma once
// The locator converter window: a locator to the longitude and latitude of its
// centre, and typed degrees to a locator; either result can be copied.
#include <QDialog>
#include <QString>

#include "common/AppContext.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelo {

class LocatorConverter : public QDialog {
    Q_OBJECT
public:
    explicit LocatorConverter(AppContext& ctx, QWidget* parent = nullptr);

    // --- controls ----------------------------------------------------------
    QGroupBox* Frame3;  // "Locator Calculator/Converter"
    QFrame* Frame5;     // border around the two groups
    QGroupBox* Frame6;  // "Maiden To World"
    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command6;
    QLabel* Label2;
    QLabel* Label4;
    QLabel* Label3;
    QLabel* Label5;
    QPushButton* Command10;
    QGroupBox* Frame4;  // "World To Maiden"
    QLabel* Label16;
    QLineEdit* Text2;
    QComboBox* Combo3;
    QLabel* Label17;
    QLineEdit* Text3;
    QComboBox* Combo4;
    QPushButton* Command7;
    QLabel* Label18;
    QLabel* Label19;
    QPushButton* Command9;
    QPushButton* Command2;

    // --- window state: the texts of the last locator conversion ---------------
    QString WorldLonText;
    QString WorldLatText;

    // --- handlers ------------------------------------------------------------
    void Form_Load();
    void Command6_Click();   // locator to coordinates
    void Command10_Click();  // copy the Maiden To World result
    void Command7_Click();   // coordinates to locator
    void Command9_Click();   // copy the World To Maiden result
    void Command2_Click();   // close
    void Text1_LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void inputError(const QString& text);
    static QString decimalSeparator();

    AppContext& ctx_;
};

}  // namespace tarvelo
