// The beam map window's picture saving: where the save question starts, and
// that the folder saved to is remembered.
#include "beammap/BeamMapWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "tests/support/RecordingServices.h"
#include "tests/support/TempFolder.h"

namespace tarvelo {
namespace {

// The user-settings key that holds the folder last saved to.
const QString kSaveFolder = QStringLiteral("Vemtu/Tarvelo beam map/SaveFolder");

class BeamMapSave : public ::testing::Test {
protected:
    // Makes the folder under the temporary folder if needed and returns its path, so repeated
    // calls with one name give the same path.
    QString folder(const char* name) const {
        const QString path = QString::fromStdString(temp.path(name));
        QDir().mkpath(path);
        return path;
    }
    test::TempFolder temp;
    test::RecordingServices services;
    BeamMapWindow window{services, temp.path("no-outlines.json")};
};

TEST_F(BeamMapSave, StartsInTheRememberedFolderAndRemembersTheFolderSavedTo) {
    services.userSettings.insert(kSaveFolder, folder("last"));
    window.setCentre(GeoPoint{}, QStringLiteral("JO20"));
    // The recorded save question answers with this path, chosen in a different folder from the
    // remembered one.
    services.saveAnswer = folder("chosen") + QStringLiteral("/map.png");
    window.saveButton->click();
    ASSERT_EQ(services.saveSuggestions.size(), 1);
    // The suggestion is the remembered folder plus "beammap-" and the centre's locator:
    // last/beammap-JO20.png.
    EXPECT_EQ(services.saveSuggestions[0], folder("last") + QStringLiteral("/beammap-JO20.png"));
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_TRUE(QFile::exists(services.saveAnswer));
    // Only the folder is remembered, not the chosen file name.
    EXPECT_EQ(services.userSettings.value(kSaveFolder), folder("chosen"));

    services.saveAnswer.clear();  // cancelled: nothing saved, nothing remembered
    window.saveButton->click();
    // The second question starts from the folder just remembered.
    EXPECT_EQ(services.saveSuggestions[1], folder("chosen") + QStringLiteral("/beammap-JO20.png"));
    EXPECT_EQ(services.userSettings.value(kSaveFolder), folder("chosen"));
}

// Never the program folder: installed, it is read-only.
TEST_F(BeamMapSave, WithoutARememberedFolderStartsOutsideTheProgramFolder) {
    window.saveButton->click();
    ASSERT_EQ(services.saveSuggestions.size(), 1);
    const QString start = QFileInfo(services.saveSuggestions[0]).absolutePath();
    EXPECT_TRUE(QFileInfo(services.saveSuggestions[0]).isAbsolute());
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The expected start is the pictures folder when it exists, else the home folder.
    EXPECT_EQ(start, QFileInfo(pictures).isDir() ? pictures : QDir::homePath());
    // Opening the question remembers nothing by itself.
    EXPECT_FALSE(services.userSettings.contains(kSaveFolder));
}

TEST_F(BeamMapSave, AFailedSaveSaysWhyAndForgetsNothing) {
    services.userSettings.insert(kSaveFolder, folder("last"));
    // The "missing" subfolder is never made, so writing the picture fails.
    services.saveAnswer = folder("chosen") + QStringLiteral("/missing/map.png");
    window.saveButton->click();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(services.messages[0].text.startsWith(QStringLiteral("The beam map could not be saved.")));
    // After the failure, the folder remembered before stays.
    EXPECT_EQ(services.userSettings.value(kSaveFolder), folder("last"));
}

}  // namespace
}  // namespace tarvelo
