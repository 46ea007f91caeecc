#pragma once
// The About window: what the program is, its version, the project's notices and
// web pages, and the system-information program.
#include <QDialog>
#include <array>

#include "common/AppContext.h"

class QFrame;
class QLabel;
class QPushButton;

namespace tarvelo {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(AppContext& ctx, QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Image2;
    QLabel* lblDescription;
    QLabel* lblVersion;
    QLabel* lblDisclaimer;
    QLabel* Label3;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Image3;
    std::array<QFrame*, 2> Line1;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    // A link chosen by the mouse or the keyboard opens its page.
    void linkClicked(QObject* link);
    void Label2_Click();
    void Label5_Click();
    void Image3_Click();

    AppContext& ctx_;
};

}  // namespace tarvelo
