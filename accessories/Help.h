#pragma once
// The manual viewer: shows readme.txt of the program folder, read only.
#include <QDialog>
#include <string>

#include "common/AppContext.h"

class QLabel;
class QPlainTextEdit;

namespace tarvelo {

class Help : public QDialog {
    Q_OBJECT
public:
    explicit Help(AppContext& ctx, QWidget* parent = nullptr);

    QLabel* Label1;
    QPlainTextEdit* Text1;

    std::string manualPath() const;

private:
    void Form_Load();

    AppContext& ctx_;
};

}  // namespace tarvelo
