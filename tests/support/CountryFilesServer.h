#pragma once
// The test HTTP server of the country files' download (country_files_server.py,
// python3's own http.server) on a free loopback port, serving a folder of
// files, stopped with the fixture.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <string>

namespace tarvelo::test {

class CountryFilesServer {
public:
    explicit CountryFilesServer(const std::string& folder) {
        process_.setProgram(QStringLiteral("python3"));
        process_.setArguments({QStringLiteral(TARVELO_COUNTRY_FILES_SERVER), QString::fromStdString(folder)});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        if (!process_.waitForStarted(10000) || !process_.waitForReadyRead(10000)) {
            ADD_FAILURE() << "the test HTTP server did not start";
            return;
        }
        port_ = QString::fromLatin1(process_.readLine()).trimmed().toInt();
        EXPECT_GT(port_, 0);
    }
    ~CountryFilesServer() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    CountryFilesServer(const CountryFilesServer&) = delete;
    CountryFilesServer& operator=(const CountryFilesServer&) = delete;

    int port() const { return port_; }
    // The address of a path on the server ("/good/cty.dat").
    std::string address(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    QProcess process_;
    int port_ = 0;
};

}  // namespace tarvelo::test
