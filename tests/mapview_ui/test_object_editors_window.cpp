// The property editors in the real window: created from the map's pop-up menu
// (Cancel removes the new object, OK keeps it with the edited values as one
// step), opened again with Ctrl+E, and the edited values in the saved design
// and the generated source.

#include "WindowFixture.h"

#include "DialogTestSupport.h"
#include "GuiSupport.h"

#include "MapWidget.h"

#include "mapview/MapView.h"
#include "mapview/session/DesignSession.h"
#include "model/PropertyRows.h"
#include "model/Units.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

using namespace windowtest;

namespace {

// Names a QLineEdit by its objectName and gives the text to type into it.
struct Fill
{
    const char *control;
    const char *text;
};

struct KindCase
{
    PopupCommand create;
    ObjectKind kind;
    // fills: the editor fields this kind needs before its editor accepts OK.
    std::vector<Fill> fills;   // what the new object needs to pass OK
};

// One entry for each create command of the pop-up menu; most kinds need only a comment, while the
// ATIS needs its text and four runway fields and the VOR and NDB two names each.
const KindCase kKinds[] = {
    {PopupCommand::CreateRunway, ObjectKind::Pis, {{"TextLongueur", "1234"}}},
    {PopupCommand::CreateBuilding, ObjectKind::Bat, {{"TextComment", "Hangar"}}},
    {PopupCommand::CreatePolygon, ObjectKind::Pol, {{"TextComment", "Grass"}}},
    {PopupCommand::Create3dObject, ObjectKind::P3d, {{"TextComment", "Tower"}}},
    {PopupCommand::CreateAtis, ObjectKind::Ati, {{"TextTexte", "Information alpha"}, {"TextPistes0", "09"}, {"TextPistes1", "09"}, {"TextPistes2", "27"}, {"TextPistes3", "27"}}},
    {PopupCommand::CreateVor, ObjectKind::Vor, {{"TextNom1", "VLD"}, {"TextNom2", "Veldrin"}}},
    {PopupCommand::CreateNdb, ObjectKind::Ndb, {{"TextNom1", "VN"}, {"TextNom2", "Veldrin"}}},
    {PopupCommand::CreatePosition, ObjectKind::Pos, {{"TextNom", "Apron"}}},
    {PopupCommand::CreateDynamicObject, ObjectKind::Dyn, {{"TextComment", "Taxiing"}}},
    {PopupCommand::CreateFuelArea, ObjectKind::Fue, {{"TextComment", "Pumps"}}},
    {PopupCommand::CreateRoad, ObjectKind::Rte, {{"TextComment", "Service road"}}},
};

struct ObjectEditorsWindowTest : WindowFixture, ::testing::Test
{
    QString design;

    // The example design is opened in the constructor, so each test starts from a fresh copy with
    // the window showing it.
    ObjectEditorsWindowTest()
    {
        design = example();
        open(design);
    }
    DesignSession &session() { return window.session(); }
    SceneryDocument &doc() { return session().document(); }

    // Creates an object through the map's pop-up menu; `answer` handles the
    // editor that opens. Returns whether an editor opened.
    bool create(PopupCommand command, std::function<void(QDialog &)> answer)
    {
        bool opened = false;
        // The modal hook is installed before the click because the editor runs modally inside the
        // click and the test only regains control once it has closed.
        testsupport::whenModalOpens([&](QWidget *w) {
            auto *dialog = qobject_cast<QDialog *>(w);
            // Modals that are not dialogs are skipped and do not count as an opened editor.
            if (!dialog)
                return;
            opened = true;
            answer(*dialog);
            // A refused OK leaves the dialog open: never hang on it.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the editor stayed open: "
                              << (sink.messages.empty() ? std::string() : sink.messages.back().text.toStdString());
                dialog->reject();
            }
        });
        // The pop-up menu answers with the create item.
        window.mapWidget()->choosePopup = [command](QPoint, const std::vector<PopupItem> &) {
            return std::optional<PopupCommand>(command);
        };
        // The right click lands at a fixed point inside the map widget; the chooser above answers
        // the menu with the create command.
        QTest::mouseClick(window.mapWidget(), Qt::RightButton, {}, QPoint(320, 300));
        // Pending events are processed before opened is read so that any queued work from the
        // click has run.
        QApplication::processEvents();
        return opened;
    }
    static void fill(QDialog &dialog, const std::vector<Fill> &fills)
    {
        for (const Fill &f : fills) {
            // Finds each field by objectName; a failed ASSERT returns only from fill, and the
            // calling test carries on.
            auto *edit = dialog.findChild<QLineEdit *>(QString::fromLatin1(f.control));
            ASSERT_NE(edit, nullptr) << f.control;
            edit->setText(QString::fromUtf8(f.text));
        }
    }
    static QPushButton *button(QDialog &dialog, const QString &text)
    {
        // The match is on the exact text, so the "&" of a mnemonic must be included, as in "&Ok".
        for (QPushButton *b : dialog.findChildren<QPushButton *>())
            if (b->text() == text)
                return b;
        return nullptr;
    }
};

} // namespace

TEST_F(ObjectEditorsWindowTest, EveryKindIsCreatedEditedAndCancelled)
{
    for (const KindCase &c : kKinds) {
        SCOPED_TRACE(int(c.kind));
        // The design has one fuel area at most: remove the example's first.
        if (c.kind == ObjectKind::Fue && doc().count(ObjectKind::Fue) > 0) {
            session().beginChange(ChangeScope::table(ObjectKind::Fue));
            doc().removeObject(ObjectKind::Fue, 1);
            session().endChange();
        }
        const int before = doc().count(c.kind);
        const int steps = session().undoStack().count();

        // Cancel removes the new object and leaves no step.
        EXPECT_TRUE(create(c.create, [](QDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); }));
        EXPECT_EQ(doc().count(c.kind), before);
        EXPECT_FALSE(doc().selection.any);
        EXPECT_EQ(session().undoStack().count(), steps);

        // OK keeps it with the edited values: the creation and the edit are one step.
        EXPECT_TRUE(create(c.create, [&](QDialog &d) {
            fill(d, c.fills);
            QTest::mouseClick(button(d, QStringLiteral("&Ok")), Qt::LeftButton);
        }));
        ASSERT_EQ(doc().count(c.kind), before + 1);
        EXPECT_EQ(session().undoStack().count(), steps + 1);
        // The new object takes the number before + 1 and is the one selected.
        EXPECT_TRUE(doc().selection.selected(c.kind) == before + 1);

        // Ctrl+E opens the selected object's editor again.
        ASSERT_TRUE(enabled(ActionId::SecSelected));
        bool reopened = false;
        // The reopened editor is rejected at once; the undo count must stay at steps + 1, so
        // opening alone adds no step.
        testsupport::whenModalOpens([&](QWidget *w) {
            reopened = w != nullptr;
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
        });
        window.run(ActionId::SecSelected);
        EXPECT_TRUE(reopened);
        EXPECT_EQ(session().undoStack().count(), steps + 1);
    }
}

TEST_F(ObjectEditorsWindowTest, EditedValuesReachTheSavedDesignAndTheSource)
{
    ASSERT_GE(doc().count(ObjectKind::Pis), 1);
    // Runway 1 is selected directly, so SecSelected opens its editor without any click on the map.
    SelectObject(doc(), ObjectKind::Pis, 1);
    testsupport::whenModalOpens([&](QWidget *w) {
        auto *d = qobject_cast<QDialog *>(w);
        ASSERT_NE(d, nullptr);
        fill(*d, {{"TextLongueur", "2345"}, {"TextComment", "Edited in the window"}});
        // The centre in letter form, read-only.
        auto *latitude = d->findChild<QLineEdit *>(QStringLiteral("txtLatitude"));
        ASSERT_NE(latitude, nullptr);
        EXPECT_TRUE(latitude->isReadOnly());
        // Whichever hemisphere the example lies in, the latitude text begins with N or S.
        EXPECT_TRUE(latitude->text().startsWith(u'N') || latitude->text().startsWith(u'S'));
        testsupport::saveScreenshot(d, QStringLiteral("runway-in-window"));
        QTest::mouseClick(button(*d, QStringLiteral("&Ok")), Qt::LeftButton);
    });
    window.run(ActionId::SecSelected);
    EXPECT_TRUE(session().isModified());

    window.run(ActionId::FileSave);
    QFile saved(design);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    // The saved design writes the edited length in metres.
    EXPECT_TRUE(text.contains("-LONGUEUR =  2345 M")) << "the saved design";
    // Blanks inside a cell are written as "_".
    EXPECT_TRUE(text.contains("Edited_in_the_window"));

    window.run(ActionId::FileGenerate);
    QFile source(session().generation().sourcePath);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << source.fileName().toStdString();
    // The source gives the length in feet.
    const QByteArray feet = QByteArray::number(qint64(std::lround(2345 * kMetresToFeet)));
    EXPECT_TRUE(source.readAll().contains("Length      " + feet)) << "the generated source";
}

TEST_F(ObjectEditorsWindowTest, ACreatedPolygonsValuesReachTheSavedDesignAndTheSource)
{
    const int before = doc().count(ObjectKind::Pol);
    // Created on the map: its editor opens; OK keeps it with the edited layer as one step.
    const int steps = session().undoStack().count();
    EXPECT_TRUE(create(PopupCommand::CreatePolygon, [&](QDialog &d) {
        // The editor's title carries the number the new polygon will get, before + 1.
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Polygon  %1").arg(before + 1));
        fill(d, {{"TextLayer", "14"}, {"TextRange", "30"}, {"TextComment", "Edited polygon"}});
        testsupport::saveScreenshot(&d, QStringLiteral("polygon-in-window"));
        QTest::mouseClick(button(d, QStringLiteral("&Ok")), Qt::LeftButton);
    }));
    ASSERT_EQ(doc().count(ObjectKind::Pol), before + 1);
    EXPECT_EQ(session().undoStack().count(), steps + 1);

    window.run(ActionId::FileSave);
    QFile saved(design);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    // The saved design names the new polygon by its number and holds the edited layer, range and
    // comment.
    EXPECT_TRUE(text.contains("POLYGONE " + QByteArray::number(before + 1))) << "the saved design";
    EXPECT_TRUE(text.contains("-LAYER =  14 ")) << "the saved design";
    EXPECT_TRUE(text.contains("-RANGE =  30 KM")) << "the saved design";
    EXPECT_TRUE(text.contains("Edited_polygon"));

    window.run(ActionId::FileGenerate);
    QFile source(session().generation().sourcePath);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << source.fileName().toStdString();
    const QByteArray written = source.readAll();
    // Only the new polygon is drawn on layer 14.
    EXPECT_TRUE(written.contains("LayerCall(  :Taglayer  14  )")) << "the generated source";
    // The number keeps the blank of its sign.
    EXPECT_TRUE(written.contains(";       polygon  " + QByteArray::number(before + 1)));
}

TEST_F(ObjectEditorsWindowTest, ARoadMadeATaxiwayReachesTheSavedDesignAndTheSource)
{
    const int before = doc().count(ObjectKind::Rte);
    const int steps = session().undoStack().count();
    EXPECT_TRUE(create(PopupCommand::CreateRoad, [&](QDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("FrmRte"));
        auto *taxiway = d.findChild<QAbstractButton *>(QStringLiteral("optionTaxi"));
        ASSERT_NE(taxiway, nullptr);
        // The click lands 6 pixels in from the left at mid height, on the option's indicator, so
        // the road becomes a taxiway.
        QTest::mouseClick(taxiway, Qt::LeftButton, {}, QPoint(6, taxiway->height() / 2));
        fill(d, {{"TextTaxiWidth", "16"}, {"TextTaxiSpace", "25"}, {"TextComment", "Taxiway Bravo"}});
        testsupport::saveScreenshot(&d, QStringLiteral("road-in-window"));
        QTest::mouseClick(button(d, QStringLiteral("&Ok")), Qt::LeftButton);
    }));
    const int n = before + 1;
    ASSERT_EQ(doc().count(ObjectKind::Rte), n);
    EXPECT_EQ(session().undoStack().count(), steps + 1);
    // Choosing the taxiway option stores TAXI in the road's TYPE cell.
    EXPECT_EQ(doc().cell(ObjectKind::Rte, n, rows::rte::TYPE, 1).text(), QStringLiteral("TAXI"));

    window.run(ActionId::FileSave);
    QFile saved(design);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    // The taxiway width of 16 is saved as LARGEUR in metres, and the comment keeps its blank as
    // "_".
    EXPECT_TRUE(text.contains("-TYPE =  TAXI")) << "the saved design";
    EXPECT_TRUE(text.contains("-LARGEUR =  16 M"));
    EXPECT_TRUE(text.contains("Taxiway_Bravo"));

    window.run(ActionId::FileGenerate);
    QFile source(session().generation().sourcePath);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << source.fileName().toStdString();
    // The source marks the new road as a taxiway and gives its number n.
    EXPECT_TRUE(source.readAll().contains(";       Taxiway Road " + QByteArray::number(n))) << "the generated source";
}

TEST_F(ObjectEditorsWindowTest, AnEdited3dObjectReachesTheSavedDesignAndTheSource)
{
    const int before = doc().count(ObjectKind::P3d);
    EXPECT_TRUE(create(PopupCommand::Create3dObject, [&](QDialog &d) {
        fill(d, {{"TextTaille", "3"}, {"TextComment", "Edited tower"}});
        testsupport::saveScreenshot(&d, QStringLiteral("object3d-in-window"));
        QTest::mouseClick(button(d, QStringLiteral("&Ok")), Qt::LeftButton);
    }));
    ASSERT_EQ(doc().count(ObjectKind::P3d), before + 1);
    // The footprint of the catalogue hangar at scale 3.
    EXPECT_EQ(doc().object(ObjectKind::P3d, before + 1)->cache.length, 120);

    window.run(ActionId::FileSave);
    QFile saved(design);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    EXPECT_TRUE(text.contains("Edited_tower")) << "the saved design";
    // The edited scale of 3 is saved as TAILLE.
    EXPECT_TRUE(text.contains("-TAILLE =  3")) << "the saved design";

    window.run(ActionId::FileGenerate);
    QFile source(session().generation().sourcePath);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << source.fileName().toStdString();
    // The macro call's V2 is the scale times 250.
    EXPECT_TRUE(source.readAll().contains(" V2= 750")) << "the generated source";
}
