#pragma once
// "Update from Country Files": the addresses of the two files (kept in the
// per-user store), a progress bar while they download, and Cancel. The
// download and the replacement are CountryFilesDownload's; the dialog only
// wires them and reports as the refresh from a file does.
#include <QDialog>
#include <QPointer>

#include "addprefix/CountryFilesDownload.h"
#include "common/AppContext.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace tarvelo {

class CountryFilesDialog : public QDialog {
    Q_OBJECT
public:
    explicit CountryFilesDialog(AppContext& ctx, QWidget* parent = nullptr);

    QLabel* CtyLabel;
    QLineEdit* CtyAddress;
    QLabel* CsvLabel;
    QLineEdit* CsvAddress;
    QProgressBar* Progress;
    QLabel* Status;
    QPushButton* UpdateButton;
    QPushButton* DefaultsButton;
    QPushButton* CancelButton;

    // True while a download runs.
    bool running() const { return !download_.isNull(); }

    void reject() override;

signals:
    // The update has ended, however it ended.
    void updateEnded();

private:
    void startUpdate();
    void showProgress(int file, qint64 received, qint64 total);
    void updateFinished();
    void setRunning(bool running);

    AppContext& ctx_;
    QPointer<CountryFilesDownload> download_;
};

}  // namespace tarvelo
