/*
 * Shows a modal dialog that lists the program's .bmp, .gif and .jpg files from programFiles,
 * previews the current one, and records a choice. chooseMap builds the dialog, runs it with exec
 * and returns choice_. choice_ is set only in Command1_Click, which both OK and a double-click
 * reach. So Cancel or closing the dialog leaves it unset, and OK with no selected item sets it to
 * an empty name. A row change calls File1_Click, which loads that file and scales it into the
 * fixed preview box.
 */
#include "map/Form5.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ActivationWatcher.h"
#include "common/QtFiles.h"
#include "common/Widgets.h"
#include "map/PictureFile.h"

namespace tarvelo {

namespace {
const QSize kPreviewSize(260, 170);
}

Form5::Form5(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName("Form5");
    setWindowTitle("Map Selector");
    setModal(true);
    markProgramWindow(this);

    Command1 = named(new QPushButton("&OK", this), "Command1");
    Command2 = named(new QPushButton("&Cancel", this), "Command2");
    Frame1 = named(new QGroupBox("Select Map", this), "Frame1");
    File1 = named(new QListWidget(Frame1), "File1");
    Label1 = named(new QLabel("Preview map", this), "Label1");
    Image1 = named(new QLabel(this), "Image1");
    // The label and frame texts double as accessible names, so renaming them on screen renames
    // them for assistive tools too.
    Image1->setAccessibleName(Label1->text());
    File1->setAccessibleName(Frame1->title());
    Image1->setFrameShape(QFrame::Box);
    Image1->setLineWidth(1);
    // A fixed size gives File1_Click a stable contentsRect to scale each preview into.
    Image1->setFixedSize(kPreviewSize);
    Image1->setAlignment(Qt::AlignCenter);

    // The picture files of the program folder and the user's, sorted by name as a file list shows them.
    for (const std::string& name : programFiles(ctx_.services).listFiles({".bmp", ".gif", ".jpg"}))
        File1->addItem(qtPath(name));
    // With no current row the preview starts empty, and OK pressed straight away gives an empty
    // name.
    File1->setCurrentRow(-1);

    auto* listLayout = new QVBoxLayout(Frame1);
    listLayout->addWidget(File1);
    auto* preview = new QVBoxLayout;
    preview->addWidget(Label1);
    preview->addWidget(Image1);
    preview->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* top = new QHBoxLayout;
    top->addWidget(Frame1, 1);
    top->addLayout(preview);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(buttons);

    setTabOrder(Command1, Command2);
    setTabOrder(Command2, File1);
    Command1->setDefault(true);
    Command1->setFocus();

    // When the row becomes -1, currentItem is null and File1_Click returns without changing the
    // preview.
    connect(File1, &QListWidget::currentRowChanged, this, [this] { File1_Click(); });
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { Command1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void Form5::File1_Click() {
    const QListWidgetItem* item = File1->currentItem();
    if (!item) return;
    // A file that is not a picture leaves the previous preview.
    if (auto picture = loadPicture(programFiles(ctx_.services).readPath(systemPath(item->text())))) {
        // contentsRect lies inside the one-pixel box, so for example a 1000x500 picture fits
        // 258x168 as 258x129.
        Image1->setPixmap(QPixmap::fromImage(picture->scaled(
            Image1->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
}

void Form5::Command1_Click() {
    const QListWidgetItem* item = File1->currentItem();
    // An item can be current without being selected, and that case also yields an empty name
    // rather than its text.
    choice_ = item && item->isSelected() ? item->text() : QString();
    accept();
}

std::optional<QString> Form5::chooseMap(AppContext& ctx, QWidget* parent) {
    Form5 selector(ctx, parent);
    // The exec result is not needed, since an unset choice already tells a cancel from OK.
    selector.exec();
    return selector.choice();
}

}  // namespace tarvelo
