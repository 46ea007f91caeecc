/*
 * Drives the rotator from the GUI thread without blocking it. RotatorLink queues each request to a
 * RotatorWorker on its own thread; the worker runs it on its RotatorClient and signals the result
 * back. A timer polls the position while the link is live and the rotator is on, or while a turn
 * is being watched. A MotionWatch judges from the polled azimuths whether the turn arrived or
 * stalled. Failed polls pause polling for a while, and a failure message identical to the last one
 * is not emitted again.
 */
#include "rotator/RotatorLink.h"

#include <QThread>
#include <QTimer>

#include "common/QtText.h"
#include "rotator/RotatorClient.h"
#include "rotator/RotatorRange.h"
#include "rotator/RotatorStore.h"

namespace tarvelo {

// Lives on the link's thread; each request blocks that thread only.
class RotatorWorker : public QObject {
    Q_OBJECT
public:
    // Only host and port are compared. A change of endpoint replaces the client, and destroying
    // the old client closes its connection.
    void setEndpoint(const RotatorEndpoint& endpoint) {
        if (client_ && client_->endpoint().host == endpoint.host && client_->endpoint().port == endpoint.port)
            return;
        client_ = std::make_unique<RotatorClient>(endpoint);
    }
    // These requests use client_ without a check. The link queues setEndpoint from its
    // constructor, ahead of any request.
    void turn(double heading, double offset) {
        const TurnOutcome outcome = client_->turn(heading, offset);
        if (!outcome.failure) emit turned(heading, outcome.azimuth);
        else emit failed(fromUtf8(outcome.failure.reason), false);
    }
    void read(bool fromPoll) {
        const PositionOutcome outcome = client_->position();
        if (!outcome.failure) emit position(outcome.position.azimuth, fromPoll);
        else emit failed(fromUtf8(outcome.failure.reason), fromPoll);
    }
    void stop() {
        const Failure failure = client_->stop();
        if (!failure) emit stopped();
        else emit failed(fromUtf8(failure.reason), false);
    }

signals:
    void turned(double heading, double azimuth);
    void position(double azimuth, bool fromPoll);
    void stopped();
    void failed(const QString& message, bool fromPoll);

private:
    std::unique_ptr<RotatorClient> client_;
};

// thread_ has no parent; it and the worker are deleted through the finished connections below, not
// by this object.
RotatorLink::RotatorLink(Services& services, QObject* parent)
    : QObject(parent), services_(services), thread_(new QThread), worker_(new RotatorWorker),
      timer_(new QTimer(this)) {
    worker_->moveToThread(thread_);
    // A request under way when the link goes finishes on its own (within its
    // time limit) and then the thread and the worker go too: closing a window
    // never waits on the network.
    connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
    connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
    // An accepted turn clears the poll failure state and starts watching for motion toward the
    // sent azimuth.
    connect(worker_, &RotatorWorker::turned, this, [this](double heading, double azimuth) {
        lastPollFailure_.clear();
        pausedUntil_ = {};
        watch_.emplace(azimuth, std::chrono::steady_clock::now());
        emit turnAccepted(heading, azimuth);
        // Follow the turn at once, not only at the next tick.
        if (!timer_->isActive()) timer_->start();
    });
    connect(worker_, &RotatorWorker::position, this, &RotatorLink::onPosition);
    connect(worker_, &RotatorWorker::stopped, this, [this] {
        watch_.reset();
        emit stopped();
    });
    connect(worker_, &RotatorWorker::failed, this, &RotatorLink::onFailure);
    thread_->start();
    timer_->setInterval(kPollInterval);
    connect(timer_, &QTimer::timeout, this, &RotatorLink::poll);
    // Settings are applied last, after every connection is made and the thread has started, so
    // setEndpoint is the first call queued to the worker.
    reloadSettings();
}

// The destructor only asks the thread to quit and does not wait for it.
RotatorLink::~RotatorLink() { thread_->quit(); }

void RotatorLink::reloadSettings() { useSettings(loadRotatorSettings(services_)); }

// Clearing the pause lets polling of the new endpoint start at once instead of waiting out a pause
// left from the old one.
void RotatorLink::useSettings(const RotatorSettings& settings) {
    settings_ = settings;
    lastPollFailure_.clear();
    pausedUntil_ = {};
    applyToWorker();
    setLive(live_);
}

// The endpoint is copied into the queued call, so the worker thread never reads settings_.
void RotatorLink::applyToWorker() {
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, endpoint = settings_.endpoint] { worker->setEndpoint(endpoint); },
        Qt::QueuedConnection);
}

// Any watch of an earlier turn is ended, so its readings cannot judge this turn. The offset is
// taken as it is now.
void RotatorLink::turnTo(double heading) {
    watch_.reset();
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, heading, offset = settings_.offset] { worker->turn(heading, offset); },
        Qt::QueuedConnection);
}

void RotatorLink::stop() {
    watch_.reset();
    QMetaObject::invokeMethod(worker_, [worker = worker_] { worker->stop(); }, Qt::QueuedConnection);
}

// Turning live on starts the timer and polls at once. Turning it off keeps the timer running while
// a turn is still watched.
void RotatorLink::setLive(bool live) {
    live_ = live;
    if (live_ && settings_.on) {
        if (!timer_->isActive()) {
            timer_->start();
            poll();
        }
    } else if (!watch_) {
        timer_->stop();
    }
}

// readPending_ keeps at most one polled read queued. Ticks before pausedUntil_ are skipped after a
// failure.
void RotatorLink::poll() {
    const bool wanted = (live_ && settings_.on) || watch_;
    if (!wanted) {
        timer_->stop();
        return;
    }
    if (readPending_ || std::chrono::steady_clock::now() < pausedUntil_) return;
    readPending_ = true;
    QMetaObject::invokeMethod(worker_, [worker = worker_] { worker->read(true); }, Qt::QueuedConnection);
}

// The heading emitted is the azimuth corrected by the offset. The watch, if any, then decides
// whether the turn is still moving, has arrived, or has stalled.
void RotatorLink::onPosition(double azimuth, bool fromPoll) {
    if (fromPoll) readPending_ = false;
    lastPollFailure_.clear();
    emit headingRead(headingOfAzimuth(azimuth, settings_.offset));
    if (!watch_) return;
    switch (watch_->feed(azimuth, std::chrono::steady_clock::now())) {
        case MotionWatch::State::Moving: break;
        case MotionWatch::State::Arrived: watch_.reset(); break;
        case MotionWatch::State::NotMoving:
            watch_.reset();
            emit failed(QStringLiteral("Rotator %1: the rotator does not move (it stays at %2\u00B0)")
                            .arg(fromUtf8(endpointText(settings_.endpoint)))
                            .arg(QString::number(azimuth, 'f', 1)));
            break;
    }
}

// Failures of turn or stop are always emitted. A failed poll ends the watch and pauses polling for
// kPollPause. If the daemon stays down, the same message is emitted only once, until a successful
// read clears lastPollFailure_.
void RotatorLink::onFailure(const QString& message, bool fromPoll) {
    if (!fromPoll) {
        emit failed(message);
        return;
    }
    readPending_ = false;
    watch_.reset();
    pausedUntil_ = std::chrono::steady_clock::now() + kPollPause;
    if (message == lastPollFailure_) return;
    lastPollFailure_ = message;
    emit failed(message);
}

}  // namespace tarvelo

#include "RotatorLink.moc"
