#pragma once
// The main window: prefix search, output window, tool buttons and start-up.
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QStringListModel>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/AppContext.h"
#include "main/IniSettings.h"
#include "database/Search.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tarvelo {

class TurnButtons;

class Form1 : public QWidget {
    Q_OBJECT
public:
    // The most text the output window takes, in characters; a result that would
    // make it longer is refused with a message.
    static constexpr int kOutputCapacity = 1'000'000;

    // argumentText: the program's arguments joined by single blanks.
    Form1(AppContext& ctx, QString argumentText, QWidget* parent = nullptr);

    // --- controls ----------------------------------------------------------
    QGroupBox* Frame1;  // "Find": prefix
    QGroupBox* Frame4;  // "Find": country
    QGroupBox* Frame3;  // "Search Method"
    QGroupBox* Frame2;  // "Output"
    QGroupBox* Frame5;  // "Tools"
    QLineEdit* Text1;
    QLineEdit* Text2;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QRadioButton* Option4;
    QRadioButton* Option5;
    QRadioButton* Option6;
    QRadioButton* Option7;  // "Call"
    QPushButton* Command1;
    QPlainTextEdit* Text3;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QCheckBox* Check2;
    QCheckBox* Check3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command2;
    QPushButton* Command9;
    QPushButton* Command6;
    QPushButton* Command10;
    QPushButton* Command7;
    QPushButton* Command8;
    QLabel* Picture3;
    QLabel* Image1;
    QLabel* Image2;
    TurnButtons* turnButtons;  // the antenna to a looked-up call: short or long path

    // --- window state --------------------------------------------------------
    QString ArgumentText;
    QString SearchText;
    QString ResultText;
    std::int16_t FoundFlag = 0;
    std::int16_t HintShown = 0;
    QString SwitchText;
    std::int16_t UserFontSize = 0;
    std::int16_t UserFontBold = 0;

    // --- start-up ------------------------------------------------------------
    void Form_Load();
    void Form_Activate();
    void DetectWindows();
    void RegistryStuff();
    void Parameters();  // the command-line lookup
    void LoadINI();

    // --- search --------------------------------------------------------------
    void Command1_Click();
    void SearchDatabase();
    void Option1_Click();
    void Option2_Click();
    void Text1_Click();
    void Text2_Click();
    SearchField selectedField() const;
    SearchMethod selectedMethod() const;
    QRadioButton* methodOption(SearchMethod method) const;

    // --- output window -------------------------------------------------------
    void Check2_Click();
    void Command4_Click();
    void Command5_Click();
    // The output window's text, lines ended by CR LF.
    QString outputText() const;
    void setOutputText(const QString& text);

    // --- tool buttons ----------------------------------------------------------
    void Command2_Click();
    void Command9_Click();
    void Command6_Click();
    void Command10_Click();
    void Command7_Click();
    void Command8_Click();
    void Picture3_DblClick();
    // Opens a window modal and waits until it is closed; then the search box of
    // the selected field gets the focus.
    void openModal(const std::function<QWidget*()>& create);
    // Opens a window beside this one, or brings it forward when it is open.
    void openModeless(QPointer<QWidget>& window, const std::function<QWidget*()>& create);
    void focusSearchBox();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The prefix box's history: loaded at start, saved after each lookup there.
    void rememberLookup(const QString& text);
    std::vector<std::string> history_;
    QStringListModel* historyModel_ = nullptr;
    void buildControls();
    void buildLayout();
    void fieldOptionClicked();
    void setBusyPointer(bool busy);
    void showMatchCount(float count, bool final);
    bool appendOutput(const QString& text);
    void setOutputFont(const QString& name, double pointSize, bool bold);
    void placeHeadings();
    // Carries out what a reading of tarvelo.ini (nullopt: unreadable) asks.
    void applyIni(const std::optional<IniReadResult>& read);

    AppContext& ctx_;
    QWidget* headings_ = nullptr;
    bool busyPointer_ = false;
    QElapsedTimer countShown_;
    QPointer<QWidget> noteIt_;
    QPointer<QWidget> form4_;
};

}  // namespace tarvelo
