/*
 * Builds the update dialog, fills both address boxes from the per-user store, and on Update checks
 * and saves the addresses, then starts a CountryFilesDownload owned by the dialog. The download's
 * progress signal drives the bar and status line; its finished signal, queued, ends in
 * updateFinished, which drops the download, unlocks the boxes and reports the outcome. While a
 * download runs, reject stops it instead of closing, so the dialog closes itself only after a
 * replacement or on a Cancel given while idle. updateEnded is emitted for every ending.
 */
#include "addprefix/CountryFilesDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/QtFiles.h"
#include "common/QtText.h"
#include "common/Widgets.h"

namespace tarvelo {

namespace {

const QString kTitle = QStringLiteral("Update from Country Files");
// The bar's range in steps; each of the two files fills half of it, so 500 means cty.dat has fully
// arrived.
constexpr int kProgressSteps = 1000;

}  // namespace

CountryFilesDialog::CountryFilesDialog(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("CountryFilesDialog"));
    setWindowTitle(kTitle);

    CtyLabel = named(new QLabel(QStringLiteral("cty.dat &address:"), this), "CtyLabel");
    CtyAddress = named(new QLineEdit(this), "CtyAddress");
    CsvLabel = named(new QLabel(QStringLiteral("cty.csv a&ddress:"), this), "CsvLabel");
    CsvAddress = named(new QLineEdit(this), "CsvAddress");
    CtyLabel->setBuddy(CtyAddress);
    CsvLabel->setBuddy(CsvAddress);
    // Any address not kept in the store comes back as its default.
    const ReleaseAddresses stored = loadReleaseAddresses(ctx_.services);
    CtyAddress->setText(fromUtf8(stored.cty));
    CsvAddress->setText(fromUtf8(stored.csv));
    // The cty.dat box is at least 30 widths of a 'W'; the csv box shares its grid column and so
    // gets the same width.
    const int boxChar = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    CtyAddress->setMinimumWidth(boxChar * 30);

    Progress = named(new QProgressBar(this), "Progress");
    Progress->setRange(0, kProgressSteps);
    Progress->setValue(0);
    Status = named(new QLabel(this), "Status");
    Status->setWordWrap(true);

    UpdateButton = named(new QPushButton(QStringLiteral("&Update"), this), "UpdateButton");
    UpdateButton->setToolTip(QStringLiteral(
        "Download cty.dat and cty.csv and refresh the database, keeping the prefixes you added"));
    DefaultsButton = named(new QPushButton(QStringLiteral("De&fault addresses"), this), "DefaultsButton");
    CancelButton = named(new QPushButton(QStringLiteral("&Cancel"), this), "CancelButton");
    UpdateButton->setDefault(true);

    auto* fields = new QGridLayout;
    fields->addWidget(CtyLabel, 0, 0);
    fields->addWidget(CtyAddress, 0, 1);
    fields->addWidget(CsvLabel, 1, 0);
    fields->addWidget(CsvAddress, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DefaultsButton);
    buttons->addStretch(1);
    buttons->addWidget(UpdateButton);
    buttons->addWidget(CancelButton);
    auto* top = new QVBoxLayout(this);
    top->addLayout(fields);
    top->addWidget(Progress);
    top->addWidget(Status);
    top->addLayout(buttons);

    connect(UpdateButton, &QPushButton::clicked, this, [this] { startUpdate(); });
    connect(DefaultsButton, &QPushButton::clicked, this, [this] {
        // A default-constructed ReleaseAddresses holds the default addresses; the boxes are only
        // filled here, and nothing is stored until Update.
        const ReleaseAddresses defaults;
        CtyAddress->setText(fromUtf8(defaults.cty));
        CsvAddress->setText(fromUtf8(defaults.csv));
    });
    // Cancel goes through reject, so during a download it stops the download rather than closing
    // the dialog.
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

void CountryFilesDialog::reject() {
    // Cancel (or Escape, or closing the window) first stops a download; the
    // dialog stays to say that nothing changed.
    if (running()) {
        // The download then ends as Cancelled and updateFinished reports it; running() stays true
        // until updateFinished clears download_.
        download_->cancel();
        return;
    }
    QDialog::reject();
}

void CountryFilesDialog::startUpdate() {
    if (running()) return;
    // Trimmed so blanks around pasted text do not trip addressProblem's blank check; blanks inside
    // an address are still refused.
    const ReleaseAddresses addresses{toStdUtf8(CtyAddress->text().trimmed()),
                                     toStdUtf8(CsvAddress->text().trimmed())};
    // Both are checked before anything is saved, so a refused address is never stored; cty.dat's
    // problem is reported first.
    for (const std::string* address : {&addresses.cty, &addresses.csv}) {
        if (const std::string problem = addressProblem(*address); !problem.empty()) {
            ctx_.services.messageBox(this, fromUtf8(problem), MsgIcon::Exclamation, kTitle);
            return;
        }
    }
    // Saved before the download, so the addresses are kept even when it fails.
    saveReleaseAddresses(ctx_.services, addresses);
    // Parented to the dialog, so it is destroyed with it; download_ is a QPointer and turns null
    // once the object is gone.
    download_ = new CountryFilesDownload(addresses, programFiles(ctx_.services), {}, this);
    connect(download_, &CountryFilesDownload::progress, this, &CountryFilesDialog::showProgress);
    // Queued so updateFinished runs after the download's own handler has returned, which lets it
    // deleteLater the download; this also covers finished emitted inside start() for an address
    // refused at once.
    connect(download_, &CountryFilesDownload::finished, this, &CountryFilesDialog::updateFinished,
            Qt::QueuedConnection);
    setRunning(true);
    // A previous run may have left the bar busy (range 0 to 0).
    Progress->setRange(0, kProgressSteps);
    Progress->setValue(0);
    Status->setText(QStringLiteral("Connecting to %1").arg(fromUtf8(addresses.cty)));
    download_->start();
}

void CountryFilesDialog::showProgress(int file, qint64 received, qint64 total) {
    const QString name = QString::fromLatin1(file == 0 ? kCtyFileName : kCtyCsvFileName);
    const QLocale locale;
    if (total > 0) {
        Progress->setRange(0, kProgressSteps);
        // Each file is half of the bar.
        Progress->setValue(int((file + double(received) / double(total)) * kProgressSteps / 2));
        Status->setText(QStringLiteral("Downloading %1: %2 of %3")
                            .arg(name, locale.formattedDataSize(received), locale.formattedDataSize(total)));
    } else {
        Progress->setRange(0, 0);  // the server did not tell the size: the bar only shows that it goes on
        Status->setText(QStringLiteral("Downloading %1: %2").arg(name, locale.formattedDataSize(received)));
    }
}

void CountryFilesDialog::updateFinished() {
    // The outcome is copied before the download is released; clearing download_ makes running()
    // false at once.
    const UpdateOutcome outcome = download_->outcome();
    download_->deleteLater();
    download_ = nullptr;
    setRunning(false);
    // Back to a determinate range in case the server never told a size.
    Progress->setRange(0, kProgressSteps);
    const RefreshResult& result = outcome.refresh;
    switch (outcome.end) {
        case UpdateEnd::Replaced: {
            Progress->setValue(kProgressSteps);
            const QString summary = fromUtf8(refreshSummary(result));
            Status->setText(summary);
            ctx_.services.messageBox(this, summary, MsgIcon::Information, kTitle);
            // Only a replacement closes the dialog; the other endings leave it open with the
            // reason in the status line.
            emit updateEnded();
            accept();
            return;
        }
        case UpdateEnd::Cancelled:
            Progress->setValue(0);
            Status->setText(QStringLiteral("Cancelled: nothing was changed."));
            break;
        case UpdateEnd::Download:
        case UpdateEnd::Damaged:
        case UpdateEnd::Files: {
            Progress->setValue(0);
            // The failure's reason followed by a line saying nothing was changed.
            const std::string text = notReplacedText(result);
            Status->setText(fromUtf8(text));
            showMessage(ctx_.services, this,
                        {text,
                         outcome.end == UpdateEnd::Download ? toStdUtf8(kTitle)
                                                            : errorTitleText("Error nr:", result.failure.code),
                         MsgIcon::Exclamation});
            break;
        }
    }
    emit updateEnded();
}

// Cancel is not touched here: while a download runs, it is what stops the download.
void CountryFilesDialog::setRunning(bool running) {
    CtyAddress->setReadOnly(running);
    CsvAddress->setReadOnly(running);
    UpdateButton->setEnabled(!running);
    DefaultsButton->setEnabled(!running);
}

}  // namespace tarvelo
