#pragma once
// A program an end-to-end test started: waited for within a bound, then its
// exit status and what it wrote.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>

namespace tarvelo::test {

struct Finished {
    int exitCode = -1;  // -1 when it crashed or did not end
    QByteArray out;
    QByteArray err;
};

// Waits for a started program up to the bound; one that does not end is
// killed and fails the test, named by what.
inline Finished finish(QProcess& process, int milliseconds, const char* what) {
    Finished run;
    if (!process.waitForFinished(milliseconds)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << what << " did not end";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

}  // namespace tarvelo::test
