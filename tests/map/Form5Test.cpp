/*
 * Tests for the Form5 map selector dialog, run against a temporary folder of pictures and other
 * files. They check which file names it lists and what its labels say, and that choosing a name
 * previews it. OK or a double-click reports the selected name through choice(), while Cancel or
 * closing the window reports std::nullopt. No path writes MapFile in the shared context.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "MapTestFolder.h"
#include "map/Form5.h"

namespace tarvelo {
namespace {

class Form5Test : public ::testing::Test {
protected:
    // The folder mixes real pictures, a text file named like a GIF and an .ini file, so the tests
    // can see which names the list shows. MapFile is seeded so tests can prove the dialog leaves
    // it unchanged.
    void SetUp() override {
        folder.writeRedGif("b-map.gif");
        folder.writePicture("A-map.JPG", QSize(60, 60), Qt::green);
        folder.writePicture("c.bmp", QSize(50, 20), Qt::blue);
        folder.writePicture("d.png", QSize(10, 10), Qt::blue);
        folder.write("e.ini", "x");
        folder.write("fake.gif", "not a picture");
        folder.ctx.values.MapFile = "before.gif";
    }
    // Reads the rows in display order, so comparisons check the order of the names as well as
    // which ones appear.
    QStringList names(const Form5& dialog) const {
        QStringList list;
        for (int i = 0; i < dialog.File1->count(); ++i) list << dialog.File1->item(i)->text();
        return list;
    }
    void select(Form5& dialog, const QString& name) {
        // Making the item current is what triggers the dialog's preview; first() assumes the name
        // is listed.
        dialog.File1->setCurrentItem(dialog.File1->findItems(name, Qt::MatchExactly).first());
    }
    test::MapTestFolder folder;
};

TEST_F(Form5Test, ListsThePictureFilesWithNothingSelected) {
    Form5 dialog(folder.ctx);
    EXPECT_EQ(dialog.windowTitle(), "Map Selector");
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(names(dialog), (QStringList{"A-map.JPG", "b-map.gif", "c.bmp", "fake.gif"}));
    EXPECT_TRUE(dialog.File1->selectedItems().isEmpty());
    EXPECT_EQ(dialog.Frame1->title(), "Select Map");
    EXPECT_EQ(dialog.Label1->text(), "Preview map");
    EXPECT_EQ(dialog.Command1->text(), "&OK");
    EXPECT_EQ(dialog.Command2->text(), "&Cancel");
    EXPECT_TRUE(dialog.Image1->pixmap().isNull());
}

TEST_F(Form5Test, PreviewFitsTheFrameAndStaysForANonPicture) {
    Form5 dialog(folder.ctx);
    select(dialog, "b-map.gif");
    const QPixmap preview = dialog.Image1->pixmap();
    ASSERT_FALSE(preview.isNull());
    EXPECT_LE(preview.width(), dialog.Image1->contentsRect().width());
    EXPECT_LE(preview.height(), dialog.Image1->contentsRect().height());
    EXPECT_EQ(preview.width(), 2 * preview.height());  // the picture's proportions
    select(dialog, "fake.gif");
    // Comparing QImage contents tests that the preview still shows the same pixels after the
    // non-picture is picked.
    EXPECT_EQ(dialog.Image1->pixmap().toImage(), preview.toImage());
}

TEST_F(Form5Test, OkTakesTheSelectedName) {
    Form5 dialog(folder.ctx);
    select(dialog, "c.bmp");
    dialog.Command1->click();
    EXPECT_EQ(dialog.choice(), "c.bmp");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // OK records the name in the dialog only.
    EXPECT_EQ(folder.ctx.values.MapFile, "before.gif");
}

TEST_F(Form5Test, OkWithNothingSelectedEmptiesTheName) {
    Form5 dialog(folder.ctx);
    dialog.Command1->click();
    EXPECT_EQ(dialog.choice(), "");
}

TEST_F(Form5Test, DoubleClickActsAsOk) {
    Form5 dialog(folder.ctx);
    QListWidgetItem* item = dialog.File1->findItems("A-map.JPG", Qt::MatchExactly).first();
    dialog.File1->setCurrentItem(item);
    // Emitting the signal directly stands in for a mouse double-click.
    emit dialog.File1->itemDoubleClicked(item);
    EXPECT_EQ(dialog.choice(), "A-map.JPG");
}

TEST_F(Form5Test, CancelAndCloseBoxKeepTheName) {
    {
        Form5 dialog(folder.ctx);
        select(dialog, "c.bmp");
        dialog.Command2->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        // std::nullopt means cancelled, unlike the empty string that OK gives when nothing is
        // selected.
        EXPECT_EQ(dialog.choice(), std::nullopt);
    }
    {
        Form5 dialog(folder.ctx);
        // The dialog is shown first so close() acts like the window's close box.
        dialog.show();
        select(dialog, "c.bmp");
        dialog.close();
        EXPECT_EQ(dialog.choice(), std::nullopt);
    }
    // The selector writes no shared value: the map window takes the choice.
    EXPECT_EQ(folder.ctx.values.MapFile, "before.gif");
}

}  // namespace
}  // namespace tarvelo
