#pragma once
// The download of a release of the country files through Qt's network access:
// cty.dat, then cty.csv, each given up when the server sends nothing for a
// while, answers with an HTTP error, sends more than a release's files can
// hold, or redirects anywhere but to another web address (never from https to
// http). Only when both files came whole are they checked and put in place
// (replaceWithRelease); any failure leaves every file as it was.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <string>

#include "addprefix/CountryFilesUpdate.h"
#include "common/Files.h"
#include "common/Services.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace tarvelo {

struct DownloadLimits {
    int stallSeconds = kDownloadStallSeconds;  // without any data: the download gives up
    std::size_t largestFile = kLargestDownload;
};

class CountryFilesDownload : public QObject {
    Q_OBJECT
public:
    CountryFilesDownload(ReleaseAddresses addresses, FileLocations locations, DownloadLimits limits = {},
                         QObject* parent = nullptr);
    ~CountryFilesDownload() override;

    // Begins the downloads; finished() follows once, also for an address refused at once.
    void start();
    // Stops the download in progress: finished() with UpdateEnd::Cancelled.
    void cancel();
    bool done() const { return done_; }
    const UpdateOutcome& outcome() const { return outcome_; }

signals:
    // file: 0 for cty.dat, 1 for cty.csv; total is -1 while the server has not told it.
    void progress(int file, qint64 received, qint64 total);
    void finished();

private:
    void fetch(int file);
    void fileDone(QNetworkReply* reply);
    void fail(UpdateEnd end, int code, const std::string& message);

    ReleaseAddresses addresses_;
    FileLocations locations_;
    DownloadLimits limits_;
    QNetworkAccessManager* manager_;
    QNetworkReply* reply_ = nullptr;
    int file_ = 0;
    QByteArray bytes_[2];
    std::string abortReason_;  // why this program stopped the reply; empty for any other ending
    bool cancelled_ = false;
    bool done_ = false;
    UpdateOutcome outcome_;
};

// Runs an update to its end in an event loop of its own (a core application
// must exist): for the command line.
UpdateOutcome runCountryFilesUpdate(const ReleaseAddresses& addresses, const FileLocations& locations,
                                    DownloadLimits limits = {});

// The addresses kept in the per-user store; the defaults for any not kept
// there (an empty value is the default).
ReleaseAddresses loadReleaseAddresses(Services& services);
void saveReleaseAddresses(Services& services, const ReleaseAddresses& addresses);

}  // namespace tarvelo
