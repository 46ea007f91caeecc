#pragma once
// The world locator map window: distance and azimuth between a home and a target
// locator, drawn on the world map or a user map; pointer read-out and pop-up menu.
#include <QPointer>
#include <QWidget>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/AppContext.h"
#include "common/Files.h"
#include "locator/Locator.h"
#include "beammap/BeamMapPicture.h"
#include "map/Calculate.h"
#include "map/MapFrame.h"

class QAction;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTimer;
class QToolButton;

namespace tarvelo {

class BeamMapWindow;
class MapSurface;
class TurnButtons;

class Form4 : public QWidget {
    Q_OBJECT
public:
    explicit Form4(AppContext& ctx, QWidget* parent = nullptr);

    // --- controls --------------------------------------------------------------
    QLabel* Label5;  // "Locator"
    QLabel* Label6;
    QComboBox* Combo1;  // home
    QLabel* Label7;
    QComboBox* Combo2;      // target
    QPushButton* Command8;  // Calculate
    QPushButton* Command3;  // Set Default
    QGroupBox* Frame1;      // Results
    QLabel* Label12;
    QLabel* Label14;  // km
    QLabel* Label17;  // miles
    QLabel* Label13;
    QLabel* Label15;  // azimuth
    QLabel* Label8;
    QLabel* Label10;  // target longitude
    QLabel* Label9;
    QLabel* Label11;        // target latitude
    QLabel* Label18;        // the country a target call sign resolves to
    QPushButton* Command1;  // Copy
    QPushButton* Command4;  // Help
    QPushButton* Command2;  // Close
    QGroupBox* Frame2;      // Mouse Pos Locator
    QLabel* Label16;
    QLabel* ToonMaiden;
    QLabel* Label3;
    QLabel* Label1;  // pointer longitude
    QLabel* Label4;
    QLabel* Label2;         // pointer latitude
    QGroupBox* Frame3;      // Map
    QRadioButton* Option1;  // World
    QRadioButton* Option2;  // User
    QPushButton* Command5;  // Open...
    QPushButton* Command6;  // clear
    QPushButton* Command7;  // copy map
    MapSurface* Picture1;
    QLabel* Picture3;  // hidden holder of the world map
    QLabel* Picture2;  // decoration
    QScrollArea* mapArea;
    QMenu* menuoptions;
    std::array<QAction*, 9> menuopties{};

    // --- what the window shows and keeps, for those who look at it -------------------------
    const MapFrame& currentFrame() const { return mapFrame; }
    float markerRadius() const { return MarkerRadius; }
    // locator.ini's map choice: 1 the user map, else the world map.
    std::int16_t mapChoice() const { return MapChoice; }
    const QString& defaultHome() const { return DefaultHome; }
    // The last computation; nothing when it failed.
    const std::optional<LocatorPath>& lastResults() const { return results; }
    // Every target calculated in this window, for the beam map.
    const std::vector<BeamTarget>& beamTargets() const { return sessionTargets; }
    BeamMapWindow* beamMapWindow() const;
    // The time the grey line is drawn for; tests fix it so a passing second cannot change the shade.
    void setGreyLineClock(std::function<std::chrono::sys_seconds()> clock) { greyLineClock = std::move(clock); }
    // The night side for the current time (or none), on the map's shade layer.
    void updateGreyLine();

    // --- DX additions: great-circle and long path, grey line, beam map (Form4Dx.cpp) ---
    QLabel* LongPathCaption = nullptr;     // "LP:"
    QLabel* LongPathText = nullptr;        // long-path heading and distance
    QToolButton* beamMapButton = nullptr;  // beside the decoration
    QAction* greatCircleEntry = nullptr;
    QAction* longPathEntry = nullptr;
    QAction* greyLineEntry = nullptr;
    QAction* beamMapEntry = nullptr;
    QTimer* greyLineTimer = nullptr;
    // The rotator: turn to the results' short or long path; its settings.
    TurnButtons* turnButtons = nullptr;
    QToolButton* rotatorButton = nullptr;
    QAction* rotatorEntry = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // --- window state ------------------------------------------------------------
    MapFrame mapFrame = worldFrame();
    float MarkerRadius = kInitialMarkerRadius;
    std::int16_t MapChoice = 0;
    QString DefaultHome;
    float ClickX = 0;
    float ClickY = 0;
    float HomeLon = 0;
    float HomeLat = 0;
    std::optional<LocatorPath> results;  // the last computation; nothing when it failed
    std::optional<ShownResults> shown_;  // what the result labels show, as numbers
    std::function<std::chrono::sys_seconds()> greyLineClock = [] {
        return std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    };
    QPointer<BeamMapWindow> beamMap;
    std::vector<BeamTarget> sessionTargets;

    // --- commands and procedures ---------------------------------------------------
    // Loads the chosen user map and its coordinate file; why that file could
    // not be read, if it could not.
    Failure UserMaps();
    void CalcHomePos();
    void Command1_Click();  // Copy
    void Command3_Click();  // Set Default
    void Command4_Click();  // Help
    void Command5_Click();  // Open...
    void Command6_Click();  // clear
    void Command7_Click();  // copy map
    void Command8_Click();  // Calculate
    void Picture1_MouseMove(float x, float y);
    void Picture1_MouseDown(Qt::MouseButton button, float x, float y, QPoint globalPosition);
    void menuopties_Click(int index);
    void openBeamMap();
    void openRotatorDialog();

    void buildControls();
    void Form_Load();
    void Form_Activate();
    void Option1_Click();
    void Option2_Click();
    void Combo1_KeyPress();
    void Combo2_KeyPress();
    void applyFrame(const MapFrame& frame);
    void fitWindowToSurface(bool heightRuleToo);
    void writeLocatorIni(const QString& home);
    void recordHistory(QComboBox* box, std::array<QString, 22>& history);
    // The box's list at opening: its history slots after what it holds.
    void refillHistory(QComboBox* box, std::array<QString, 22>& history);
    void showMessage(const char* text, const char* title);
    // Where a program file is read (a map file may name a subfolder or a whole path).
    std::string programFile(const QString& name) const;
    QImage worldMap() const;
    void buildDxControls(QGridLayout* results, QGridLayout* commands);
    // After a Calculate: the curves, and the target noted for the beam map.
    void drawDxPaths(GeoPoint home, GeoPoint target);
    void drawPathCurves(GeoPoint home, GeoPoint target);
    void showLongPath(const std::string& home, const std::string& target);
    void rememberEntry(QAction* entry, const char* key);
    // The beam map's centre: the home box's locator when valid, else the default home.
    void centreBeamMap();

    std::optional<std::pair<GeoPoint, GeoPoint>> lastPath_;  // home and target of the last Calculate
    TextFormat locatorIniFormat_;  // locator.ini is written back as it was read
    // locator.ini is there but could not be read: closing leaves it as it is.
    bool keepLocatorIni_ = false;

    AppContext& ctx_;
};

}  // namespace tarvelo
