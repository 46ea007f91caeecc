/*
 * Fetches cty.dat and then cty.csv through one QNetworkAccessManager, one reply at a time.
 * Handlers on each reply decide every redirect, refuse a file over the size limit, and report
 * progress; fileDone judges how the reply ended, keeps its bytes, then starts the second fetch or
 * hands both files to replaceWithRelease. Each ending goes either through fail or through the end
 * of fileDone, which set done_ and emit finished. abortReason_ and cancelled_ tell this object's
 * own aborts apart from the transfer time-out, since all of them end as a cancelled operation.
 * runCountryFilesUpdate drives the same object in a local event loop, and the load and save
 * functions keep the two addresses in the per-user store.
 */
#include "addprefix/CountryFilesDownload.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "common/QtText.h"
#include "common/Version.h"

namespace tarvelo {

namespace {

// The per-user store's section and keys under which the two addresses are kept.
const QString kStoreSection = QStringLiteral("Tarvelo country files");
const QString kCtyKey = QStringLiteral("CtyDatAddress");
const QString kCsvKey = QStringLiteral("CtyCsvAddress");

// More redirects than this are a loop, not a moved file.
constexpr int kMaxRedirects = 5;

}  // namespace

CountryFilesDownload::CountryFilesDownload(ReleaseAddresses addresses, FileLocations locations,
                                           DownloadLimits limits, QObject* parent)
    : QObject(parent),
      addresses_(std::move(addresses)),
      locations_(std::move(locations)),
      limits_(limits),
      manager_(new QNetworkAccessManager(this)) {}

CountryFilesDownload::~CountryFilesDownload() {
    // A reply still running is stopped quietly: nobody waits for its end.
    if (reply_) {
        // Disconnected first, so the finished signal caused by the abort cannot reach fileDone on
        // an object being destroyed.
        reply_->disconnect(this);
        reply_->abort();
    }
}

void CountryFilesDownload::start() { fetch(0); }

void CountryFilesDownload::cancel() {
    // After the end there is nothing to stop, and the outcome already given stays as it is.
    if (done_) return;
    cancelled_ = true;
    // fileDone checks cancelled_ before anything else, so Cancelled wins over any abort reason or
    // network error this abort produces.
    if (reply_) reply_->abort();  // its end comes at once, as a cancellation
}

void CountryFilesDownload::fetch(int file) {
    file_ = file;
    const std::string& address = file == 0 ? addresses_.cty : addresses_.csv;
    if (const std::string problem = addressProblem(address); !problem.empty())
        return fail(UpdateEnd::Download, kFileNotFound, problem);
    QNetworkRequest request(QUrl(fromUtf8(address), QUrl::StrictMode));
    // With this policy, Qt follows a redirect only after redirectAllowed is emitted, so the
    // handler below decides each hop.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    // The transfer timeout restarts whenever data comes; after stallSeconds without any, Qt aborts
    // the reply, and fileDone reports it as a time-out (30 seconds is 30000 ms here).
    request.setTransferTimeout(limits_.stallSeconds * 1000);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QString::fromLatin1(kProgramTitle) + QLatin1Char('/') + QString::fromLatin1(kVersionText));
    // Cleared so a reason left by cty.dat's reply cannot mark cty.csv's.
    abortReason_.clear();
    QNetworkReply* reply = manager_->get(request);
    reply_ = reply;
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& to) {
        // The hop is judged from the reply's current address to its target.
        abortReason_ = redirectRefusal(toStdUtf8(reply->url().toString()), toStdUtf8(to.toString()));
        if (abortReason_.empty())
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    // The reply keeps what came until its end, so what it holds is what came.
    // Its own progress signal is not used: it leaves out data that comes
    // within its first tenth of a second, however long the rest takes.
    const auto tooLarge = [this, reply](qint64 size) {
        // The message gives the limit in whole MB: a limit of 3,145,728 bytes reads as 3 MB.
        if (size <= static_cast<qint64>(limits_.largestFile)) return false;
        abortReason_ = toStdUtf8(reply->url().toString()) + " is larger than " +
                       std::to_string(limits_.largestFile >> 20) + " MB, far more than a country file";
        reply->abort();
        return true;
    };
    const auto total = [reply] {
        // The announced Content-Length, or -1 when the server sent none, which the dialog shows as
        // a busy bar.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        return length.isValid() ? length.toLongLong() : qint64(-1);
    };
    // Checking the announced length when the headers arrive refuses an oversized file before its
    // body comes.
    connect(reply, &QNetworkReply::metaDataChanged, this, [tooLarge, total] { tooLarge(total()); });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, tooLarge, total] {
        // Nothing is read before the end, so bytesAvailable is everything received so far: it is
        // both the size checked and the progress reported.
        if (!tooLarge(reply->bytesAvailable())) emit progress(file_, reply->bytesAvailable(), total());
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { fileDone(reply); });
}

void CountryFilesDownload::fileDone(QNetworkReply* reply) {
    // deleteLater keeps the reply readable for the rest of this function.
    reply->deleteLater();
    reply_ = nullptr;
    const std::string address = file_ == 0 ? addresses_.cty : addresses_.csv;
    // The order matters: a cancel and this object's own aborts also end as OperationCanceledError,
    // so that error means the time-out only after both are ruled out.
    if (cancelled_) return fail(UpdateEnd::Cancelled, 0, "cancelled");
    if (!abortReason_.empty()) return fail(UpdateEnd::Download, kDeviceIoError, abortReason_);
    if (reply->error() == QNetworkReply::OperationCanceledError)  // the transfer time-out
        return fail(UpdateEnd::Download, kDeviceIoError,
                    "timed out: nothing came from " + address + " for " + std::to_string(limits_.stallSeconds) +
                        " seconds");
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Qt leaves its redirect target unset for a kind of address it cannot follow.
    const QUrl target = QUrl::fromEncoded(reply->rawHeader("Location"));
    if (reply->error() == QNetworkReply::TooManyRedirectsError)
        return fail(UpdateEnd::Download, kDeviceIoError,
                    address + " redirects more than " + std::to_string(kMaxRedirects) + " times");
    // A 3xx reply that gets here was not followed; a target the redirect rule refuses is reported
    // as such, otherwise the status check below reports the HTTP code.
    if (status.isValid() && status.toInt() / 100 == 3 && target.isValid()) {  // a redirect Qt does not follow
        const std::string refusal = redirectRefusal(toStdUtf8(reply->url().toString()),
                                                    toStdUtf8(reply->url().resolved(target).toString()));
        if (!refusal.empty()) return fail(UpdateEnd::Download, kDeviceIoError, refusal);
    }
    if (status.isValid() && status.toInt() != 200)
        return fail(UpdateEnd::Download, kDeviceIoError,
                    "HTTP " + std::to_string(status.toInt()) + " " +
                        toStdUtf8(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()) +
                        " for " + address);
    QByteArray bytes = reply->readAll();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // Example: 290000 bytes announced but 200000 read reads "cut short: 200000 of 290000 bytes
    // came".
    if (length.isValid() && bytes.size() < length.toLongLong())
        return fail(UpdateEnd::Download, kDeviceIoError,
                    address + " was cut short: " + std::to_string(bytes.size()) + " of " +
                        std::to_string(length.toLongLong()) + " bytes came");
    // Any network error not explained by the checks above.
    if (reply->error() != QNetworkReply::NoError)
        return fail(UpdateEnd::Download, kDeviceIoError,
                    "cannot download " + address + ": " + toStdUtf8(reply->errorString()));
    bytes_[file_] = std::move(bytes);
    // cty.csv is fetched from within cty.dat's finished handler; nothing is checked or written
    // until both files have arrived.
    if (file_ == 0) return fetch(1);

    // The end stays Replaced unless replaceWithRelease reports damaged files or a file error.
    outcome_ = replaceWithRelease(locations_, {"cty.dat from " + addresses_.cty, bytes_[0].toStdString(),
                                               "cty.csv from " + addresses_.csv, bytes_[1].toStdString()});
    done_ = true;
    emit finished();
}

void CountryFilesDownload::fail(UpdateEnd end, int code, const std::string& message) {
    // Only the failure is set; the refresh counts stay empty.
    outcome_.end = end;
    outcome_.refresh.failure = {code, message};
    done_ = true;
    emit finished();
}

UpdateOutcome runCountryFilesUpdate(const ReleaseAddresses& addresses, const FileLocations& locations,
                                    DownloadLimits limits) {
    // Without a parent, the download lives on this stack frame and is destroyed on return,
    // aborting any reply left running.
    CountryFilesDownload download(addresses, locations, limits);
    QEventLoop loop;
    QObject::connect(&download, &CountryFilesDownload::finished, &loop, &QEventLoop::quit);
    download.start();
    // For an address refused at once, finished was already emitted inside start(), before the loop
    // could catch it; exec would then wait forever.
    if (!download.done()) loop.exec();
    return download.outcome();
}

ReleaseAddresses loadReleaseAddresses(Services& services) {
    ReleaseAddresses addresses;
    const QHash<QString, QString> stored = services.readUserSettings(makerStore(), kStoreSection);
    const auto read = [&](const QString& key, std::string& address) {
        // An empty or blank stored value keeps the default.
        if (const QString text = stored.value(key).trimmed(); !text.isEmpty()) address = toStdUtf8(text);
    };
    read(kCtyKey, addresses.cty);
    read(kCsvKey, addresses.csv);
    return addresses;
}

void saveReleaseAddresses(Services& services, const ReleaseAddresses& addresses) {
    // The default is kept as an empty value, so that a later version's default takes its place.
    const ReleaseAddresses defaults;
    const auto stored = [](const std::string& address, const std::string& fallback) {
        // An empty stored value reads back as the default through loadReleaseAddresses.
        return address == fallback ? QString() : fromUtf8(address);
    };
    services.writeUserSettings(makerStore(), kStoreSection,
                               {{kCtyKey, stored(addresses.cty, defaults.cty)},
                                {kCsvKey, stored(addresses.csv, defaults.csv)}});
}

}  // namespace tarvelo
