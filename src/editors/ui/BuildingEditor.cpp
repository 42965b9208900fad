/*
 * Builds and runs the dialog that edits one building object of the design. The constructor lays
 * out named controls and calls bindTable with BuildingEditorFields for the plain fields. It then
 * sets by hand the values packed into cells: the texture number in the type cell, and the altitude
 * unit and reference in the altitude's unit cell. writeMore packs these, with the two inclined
 * flags, back into the working copy. OpenBuildingEditor wires the dialog to a copy of the object
 * and to a session commit named by captionFor.
 */
#include "BuildingEditor.h"

#include "editors/BuildingEditorTables.h"
#include "editors/EditorFields.h"
#include "mapview/SceneGeometry.h"
#include "mapview/session/DesignSession.h"
#include "model/PropertyRows.h"
#include "settings/Preferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace veldrin {

namespace {

// The five density words as the dialog shows them in every language.
const char *const kDensityItems[] = {"Very sparse", "Sparse", "Normal", "Dense", "Very dense"};

} // namespace

QString BuildingEditor::captionFor(int number, bool french)
{
    // The French dialog keeps its built-in caption.
    if (french)
        return QStringLiteral("Building");
    return QStringLiteral("Building ") + CaptionNumber(number);
}

int BuildingEditor::textureOf(const QString &typeText)
{
    // Characters 3 to 5 (indexes 2 to 4); a short text has its missing
    // characters counted as "0" rather than read past its end.
    auto digit = [&](int i) {
        // A missing or non-digit character counts as 0, so a short or damaged type text still
        // gives an index.
        if (i >= typeText.size())
            return 0;
        const QChar c = typeText.at(i);
        return c.isDigit() ? c.digitValue() : 0;
    };
    // The three characters are read as binary digits, as writeMore writes them: "10101" gives 4 x
    // 1 + 2 x 0 + 1 = 5. Digits other than 0 and 1 can push the sum past 7 ("00191" gives 23), and
    // the next line turns any such sum into 0.
    const int n = 4 * digit(2) + 2 * digit(3) + digit(4);
    return n >= 0 && n < 8 ? n : 0;
}

QString BuildingEditor::previewFile(int texture)
{
    const QString folder = ProgramFolder() + QStringLiteral("/resource/");
    const QString own = folder + QStringLiteral("bat%1.bmp").arg(texture);
    // The texture's own picture, resource/bat<n>.bmp, is preferred, then resource/no_pic.bmp. With
    // neither, the empty result makes showPreview leave the label as it is.
    if (QFile::exists(own))
        return own;
    const QString none = folder + QStringLiteral("no_pic.bmp");
    return QFile::exists(none) ? none : QString();
}

BuildingEditor::BuildingEditor(const DialogServices &services, EditCopy working, const ReferencePoint &reference,
                               Commit commit, QWidget *parent)
    : EditorDialog(services, 730, std::move(working), std::move(commit), parent)
{
    const bool fr = french();
    setWindowTitle(captionFor(copy().number(), fr));
    const PropertyTable &rows = copy().object().rows;

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    layout->addLayout(top);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    top->addLayout(left);
    top->addLayout(right);

    // Sizes and heading.
    auto *sizes = new QGroupBox(fr ? Utf8("Dimensions and orientation") : Utf8("Size and heading"), this);
    auto *sizeGrid = new QGridLayout(sizes);
    // Each size row has a caption, a short edit and an optional unit label; setBuddy lets the
    // caption hand focus to its edit.
    auto addSize = [&](int row, const QString &label, const char *name, int characters, const QString &unit) {
        auto *edit = ShortLineEdit(sizes, name, characters);
        auto *caption = new QLabel(label, sizes);
        caption->setBuddy(edit);
        sizeGrid->addWidget(caption, row, 0);
        sizeGrid->addWidget(edit, row, 1);
        if (!unit.isEmpty())
            sizeGrid->addWidget(new QLabel(unit, sizes), row, 2);
    };
    addSize(0, Utf8("Length :"), "TextLongueur", 4, QString());
    addSize(1, Utf8("Width :"), "TextLargeur", 4, QString());
    addSize(2, Utf8("Height :"), "TextHauteur", 2, Utf8("floors"));
    addSize(3, fr ? Utf8("Orientation :") : Utf8("Heading :"), "TextOrientation", 3, Utf8("deg."));
    sizeGrid->setColumnStretch(3, 1);
    left->addWidget(sizes);

    // Altitude.
    auto *altitude = new QGroupBox(fr ? Utf8("Altitude") : Utf8("Altitude:"), this);
    auto *altitudeGrid = new QGridLayout(altitude);
    altitudeGrid->addWidget(ShortLineEdit(altitude, "TextAltitude", 4), 0, 0);
    // The unit's item is chosen from the altitude unit cell at the end of the constructor and
    // written back by writeMore.
    m_altitudeUnit = Named(new QComboBox(altitude), "ComboAltitude");
    m_altitudeUnit->addItems(UnitItems(UnitSet::Any, fr));
    altitudeGrid->addWidget(m_altitudeUnit, 0, 1);
    m_agl = Named(new QRadioButton(Utf8("Above Ground Level "), altitude), "optAGL");
    m_msl = Named(new QRadioButton(Utf8("Mean Sea Level"), altitude), "optMSL");
    altitudeGrid->addWidget(m_agl, 1, 0, 1, 3);
    altitudeGrid->addWidget(m_msl, 2, 0, 1, 3);
    altitudeGrid->setColumnStretch(2, 1);
    left->addWidget(altitude);

    // Density.
    auto *detail = Named(new QGroupBox(fr ? Utf8("Detail Level") : Utf8("Detail level"), this), "FrameDetail");
    auto *detailBox = new QVBoxLayout(detail);
    // The options are named OptionDet1 to OptionDet5, numbered from 1 in the order of
    // kDensityItems.
    for (int i = 0; i < 5; ++i) {
        auto *option = new QRadioButton(Utf8(kDensityItems[i]), detail);
        option->setObjectName(QStringLiteral("OptionDet%1").arg(i + 1));
        detailBox->addWidget(option);
    }
    right->addWidget(detail);

    // Aspect: texture, preview, inclined walls and roof.
    auto *aspect = new QGroupBox(Utf8("Aspect"), this);
    auto *aspectGrid = new QGridLayout(aspect);
    auto *typeLabel = new QLabel(Utf8("Type :"), aspect);
    m_texture = Named(new QComboBox(aspect), "ComboTexture");
    // Items "00" to "07": the item index is the texture number that textureOf reads and writeMore
    // writes.
    for (int i = 0; i < 8; ++i)
        m_texture->addItem(QStringLiteral("0%1").arg(i));
    typeLabel->setBuddy(m_texture);
    m_picture = Named(new QLabel(aspect), "PictureBat");
    m_picture->setFixedSize(64, 64);
    m_picture->setFrameShape(QFrame::Box);
    m_picture->setScaledContents(true);
    aspectGrid->addWidget(typeLabel, 0, 0);
    aspectGrid->addWidget(m_texture, 0, 1);
    aspectGrid->addWidget(m_picture, 0, 2, 3, 1, Qt::AlignRight | Qt::AlignTop);
    aspectGrid->addWidget(Named(new QCheckBox(Utf8("Inclined walls"), aspect), "CheckMurIncl"), 1, 0, 1, 2);
    aspectGrid->addWidget(Named(new QCheckBox(Utf8("Inclined roof"), aspect), "CheckToitIncl"), 2, 0, 1, 2);
    aspectGrid->setColumnStretch(1, 1);
    right->addWidget(aspect);
    right->addStretch(1);

    // Comment.
    auto *comment = new QGroupBox(fr ? Utf8("Description") : Utf8("Comment"), this);
    auto *commentBox = new QVBoxLayout(comment);
    commentBox->addWidget(Named(new QLineEdit(comment), "TextComment"));
    layout->addWidget(comment);

    // Position.
    const double x = rows.number(rows::POSX, 1);
    const double y = rows.number(rows::POSY, 1);
    const GeoPosition geo = LocalToGeo(x, y, reference);
    auto *coordinates = Named(new QLabel(this), "lblCoord");
    coordinates->setText(Utf8("Centered at:  ") + rows.text(rows::POSX, 1) + Utf8(" , ") + rows.text(rows::POSY, 1)
                         + Utf8("  [ ") + geo.latitudeLetter + Utf8(" ") + geo.longitudeLetter + Utf8(" ]"));
    layout->addWidget(coordinates);
    layout->addWidget(makeButtons());

    // Placed after every named control above has been created.
    bindTable(BuildingEditorFields());

    // Texture and preview.
    m_texture->setCurrentIndex(textureOf(rows.text(rows::bat::TYPE, 1)));
    // The index and first preview are set before the signal is connected, so opening the dialog
    // does not mark it changed. Later texture choices redraw the preview and mark the dialog
    // changed.
    showPreview(m_texture->currentIndex());
    connect(m_texture, &QComboBox::currentIndexChanged, this, [this](int index) {
        showPreview(index);
        markChanged();
    });

    // Altitude unit and reference, both in the unit cell ("FTAGL", "MMSL").
    const QString unitCell = rows.text(rows::bat::ALTITUDE, 2).toUpper();
    // The first two letters give the unit and the last three the reference. "FTAGL" selects item 1
    // and Above Ground Level; "MMSL" leaves item 0 and selects Mean Sea Level. An unknown word
    // keeps item 0, and anything not ending in "MSL" reads as AGL.
    const QString unitWord = unitCell.left(2);
    int unit = 0;
    if (unitWord == QLatin1String("FT"))
        unit = 1;
    else if (unitWord == QLatin1String("KM"))
        unit = 2;
    else if (unitWord == QLatin1String("NM"))
        unit = 3;
    m_altitudeUnit->setCurrentIndex(unit);
    (unitCell.right(3) == QLatin1String("MSL") ? m_msl : m_agl)->setChecked(true);
}

void BuildingEditor::showPreview(int texture)
{
    const QString file = previewFile(texture);
    // With no picture file the current preview stays.
    if (file.isEmpty())
        return;
    QPixmap picture;
    // A picture that does not load leaves the previous one.
    if (picture.load(file))
        m_picture->setPixmap(picture);
}

void BuildingEditor::writeMore(EditCopy &working)
{
    PropertyTable &rows = working.object().rows;
    // currentIndex is -1 when nothing is selected; the clamp turns that into texture 0.
    const int texture = std::clamp(m_texture->currentIndex(), 0, 7);
    QString type;
    type += value("CheckMurIncl").checked ? QLatin1Char('1') : QLatin1Char('0');
    type += value("CheckToitIncl").checked ? QLatin1Char('1') : QLatin1Char('0');
    // The texture follows the wall and roof flags as three binary digits. Texture 5 with inclined
    // walls only gives "10" + "101" = "10101", which textureOf reads back as 5.
    type += QStringLiteral("%1").arg(texture, 3, 2, QLatin1Char('0'));
    rows.set(rows::bat::TYPE, 1, Cell(type));
    // UnitItems and UnitWordOf both use UnitSet::Any, so the item index picks the unit word; "MSL"
    // or "AGL" follows it.
    rows.set(rows::bat::ALTITUDE, 2,
             Cell(UnitWordOf(UnitSet::Any, m_altitudeUnit->currentIndex())
                  + (m_msl->isChecked() ? QStringLiteral("MSL") : QStringLiteral("AGL"))));
}

bool OpenBuildingEditor(const DialogServices &services, DesignSession &session, int number, QWidget *parent)
{
    const SceneryDocument &doc = session.document();
    // SessionCommit is given the same caption that the window title uses.
    BuildingEditor dialog(services, EditCopy::ofObject(doc, ObjectKind::Bat, number), DocumentReference(doc),
                          SessionCommit(session, BuildingEditor::captionFor(number, services.french())), parent);
    // True only when the dialog was accepted.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace veldrin
