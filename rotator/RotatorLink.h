#pragma once
// The windows' way to the rotator: requests go to a worker thread that talks to
// the daemon (RotatorClient), so the window's thread never waits on the
// network; answers come back as signals. It polls the position once a second
// while a window shows it live, and after a turn until the rotator arrives or
// is seen not to move. After a failed poll it waits before trying again, and
// tells a failure once, not at every poll.
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

#include "common/Services.h"
#include "rotator/RotatorMotion.h"
#include "rotator/RotatorSettings.h"

class QThread;
class QTimer;

namespace tarvelo {

class RotatorWorker;

class RotatorLink : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPollInterval{1000};
    // After a failed poll, the next one waits this long.
    static constexpr std::chrono::milliseconds kPollPause{10000};

    // The settings come from the per-user store.
    explicit RotatorLink(Services& services, QObject* parent = nullptr);
    ~RotatorLink() override;

    const RotatorSettings& settings() const { return settings_; }
    // Reads the store again (after the settings dialog).
    void reloadSettings();
    // Uses these settings instead of the store's.
    void useSettings(const RotatorSettings& settings);

    // Sends the antenna to a true bearing.
    void turnTo(double heading);
    void stop();
    // Polls the position once a second while on (and the rotator is on).
    void setLive(bool live);
    bool live() const { return live_; }

signals:
    // The antenna's true bearing as the rotator reads it.
    void headingRead(double heading);
    // The daemon accepted a turn to heading, sent as the rotator's azimuth.
    void turnAccepted(double heading, double azimuth);
    void stopped();
    // A failure, naming the daemon's host and port and the cause.
    void failed(const QString& message);

private:
    void poll();
    void onPosition(double azimuth, bool fromPoll);
    void onFailure(const QString& message, bool fromPoll);
    void applyToWorker();

    Services& services_;
    RotatorSettings settings_;
    QThread* thread_;
    RotatorWorker* worker_;
    QTimer* timer_;
    bool live_ = false;
    bool readPending_ = false;
    std::chrono::steady_clock::time_point pausedUntil_{};
    QString lastPollFailure_;
    std::optional<MotionWatch> watch_;
};

}  // namespace tarvelo
