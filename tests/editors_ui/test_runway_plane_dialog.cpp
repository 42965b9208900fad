// The runway's dynamic plane dialog through its real widgets, on a working copy
// of runway 1 and the sections as the runway dialog hands it over.

#include "ColourBox.h"
#include "PaletteDialog.h"
#include "RunwayPlaneDialog.h"

#include "DialogTestSupport.h"
#include "GuiSupport.h"
#include "SessionFixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace veldrin;
using namespace sessiontest;

namespace {

// Every test starts from the example opened from the command line, with a clean undo stack, an
// empty sink and a working copy of runway 1 with its sections; the dialogs built here commit only
// by assigning to that copy.
struct RunwayPlaneDialogTest : SessionFixture, ::testing::Test
{
    // The help callback ignores its argument; Screenshots sets the language on this object before
    // it builds its second dialog.
    DialogServices services{.sink = sink, .prompter = prompter, .help = [](int) {}, .paths = &paths};
    // The runway dialog's working copy the plane dialog commits into.
    std::optional<EditCopy> working;

    RunwayPlaneDialogTest()
    {
        EXPECT_TRUE(session->openFromCommandLine(example()));
        // Marking the stack clean and clearing the sink after the open means later checks of
        // isModified, the undo count and messages see only what the test itself did.
        session->undoStack().setClean();
        sink.messages.clear();
        working = EditCopy::ofObjectAndSections(doc(), ObjectKind::Pis, 1);
    }
    SceneryDocument &doc() { return session->document(); }

    // The plane section of the working copy, absent first.
    void withoutPlane() { working->sections().dyn2Present = false; }
    // All five colour cells are always written, those past the list as empty text, so an empty
    // list leaves every colour blank; the presence flag is set last.
    void withPlane(const char *type, QStringList colours, const char *detail, const char *comment)
    {
        PropertyTable &t = *working->table(Section::Dyn2);
        t.set(rows::dyn2::TYPE, 1, Cell(QString::fromLatin1(type)));
        for (int i = 0; i < 5; ++i)
            t.set(rows::dyn2::COULEUR, i + 1, Cell(i < colours.size() ? colours[i] : QString()));
        t.set(rows::dyn2::DETAIL, 1, Cell(QString::fromLatin1(detail)));
        t.set(rows::dyn2::COMMENT, 1, Cell(QString::fromLatin1(comment)));
        working->sections().dyn2Present = true;
    }
    std::unique_ptr<RunwayPlaneDialog> dialog()
    {
        // The commit callback replaces the whole working copy with the dialog's copy; the dialog
        // is shown because isVisible on its colour boxes is only true inside a shown window.
        auto d = std::make_unique<RunwayPlaneDialog>(services, 3, *working,
                                                     [this](const EditCopy &c) { *working = c; });
        d->show();
        return d;
    }
    template <typename W>
    W *child(QWidget &d, const QString &name)
    {
        // EXPECT rather than ASSERT: a missing widget records a failure naming it, and null is
        // handed back to the caller.
        auto *w = d.findChild<W *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    ColourBox *box(QWidget &d, int i) { return child<ColourBox>(d, QStringLiteral("TextCouleur%1").arg(i)); }
    // Chooses a type item as the user does: through the box's list.
    void chooseType(QWidget &d, int item)
    {
        auto *type = child<QComboBox>(d, QStringLiteral("ComboType"));
        type->setFocus();
        // The number of arrow presses is the distance from the current item, e.g. from item 1 to
        // item 4 Down is pressed three times, from 3 to 0 Up three times; the box needs focus to
        // take the keys.
        const int steps = item - type->currentIndex();
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(type, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_EQ(type->currentIndex(), item);
    }
    const PropertyTable &plane() { return *working->table(Section::Dyn2); }
};

} // namespace

TEST_F(RunwayPlaneDialogTest, TheTypeChoosesItsColourBoxes)
{
    withoutPlane();
    auto d = dialog();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Dyn2"));
    auto *type = child<QComboBox>(*d, QStringLiteral("ComboType"));
    ASSERT_EQ(type->count(), 5);
    EXPECT_EQ(type->itemText(0), QStringLiteral("None"));
    EXPECT_EQ(type->itemText(2), QStringLiteral("Military jet (f18)"));
    EXPECT_EQ(type->currentIndex(), 0);

    const struct
    {
        int item;
        int shown;
    } cases[] = {{1, 5}, {2, 0}, {3, 4}, {4, 5}, {0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        chooseType(*d, c.item);
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(box(*d, i)->isVisible(), i <= c.shown) << "box " << i;
        EXPECT_EQ(child<QGroupBox>(*d, QStringLiteral("FrameDetail"))->isEnabled(), c.item != 0);
    }
}

TEST_F(RunwayPlaneDialogTest, NoneBlanksTheCommentAndTakesThePlaneAway)
{
    withPlane("CESSNA", {"1", "0F", "22", "03", "7F"}, "DENSE", "Circuit");
    // The rows are copied before the dialog opens, so the end can show that choosing None only
    // clears the presence flag.
    const PropertyTable rowsBefore = plane();
    auto d = dialog();
    EXPECT_EQ(child<QComboBox>(*d, QStringLiteral("ComboType"))->currentIndex(), 1);
    EXPECT_EQ(box(*d, 1)->text(), QStringLiteral("01"));   // padded to two characters
    EXPECT_TRUE(child<QRadioButton>(*d, QStringLiteral("OptionDet4"))->isChecked());
    auto *comment = child<QLineEdit>(*d, QStringLiteral("TextComment"));
    EXPECT_EQ(comment->text(), QStringLiteral("Circuit"));

    chooseType(*d, 0);
    EXPECT_TRUE(comment->text().isEmpty());
    EXPECT_FALSE(comment->isEnabled());
    QTest::mouseClick(d->okButton(), Qt::LeftButton);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_FALSE(working->sections().dyn2Present);
    // Only the flag changes; the rows stay as they were.
    EXPECT_EQ(plane(), rowsBefore);
}

TEST_F(RunwayPlaneDialogTest, ALearjetMakesThePlanePresentWithItsWords)
{
    withoutPlane();
    auto d = dialog();
    chooseType(*d, 3);
    EXPECT_TRUE(box(*d, 4)->isVisible());
    EXPECT_FALSE(box(*d, 5)->isVisible());
    // A colour picked on the palette.
    testsupport::whenModalOpens([](QWidget *modal) {
        auto *palette = qobject_cast<PaletteDialog *>(modal);
        ASSERT_NE(palette, nullptr);
        QTest::mouseClick(palette->colourButton(15), Qt::LeftButton);
    });
    QTest::mouseClick(box(*d, 2), Qt::LeftButton);
    EXPECT_EQ(box(*d, 2)->text(), QStringLiteral("0F"));
    auto *normal = child<QRadioButton>(*d, QStringLiteral("OptionDet3"));
    QTest::mouseClick(normal, Qt::LeftButton, {}, QPoint(6, normal->height() / 2));
    child<QLineEdit>(*d, QStringLiteral("TextComment"))->setText(QStringLiteral("Bizjet"));
    QTest::mouseClick(d->okButton(), Qt::LeftButton);
    EXPECT_EQ(d->result(), QDialog::Accepted);

    EXPECT_TRUE(working->sections().dyn2Present);
    EXPECT_EQ(plane().text(rows::dyn2::TYPE, 1), QStringLiteral("LEARJET"));
    EXPECT_EQ(plane().text(rows::dyn2::COULEUR, 2), QStringLiteral("0F"));
    // Box 5 is hidden for this type, yet its cell is still written, as 00.
    EXPECT_EQ(plane().text(rows::dyn2::COULEUR, 5), QStringLiteral("00"));
    EXPECT_EQ(plane().text(rows::dyn2::DETAIL, 1), QStringLiteral("NORMAL"));
    EXPECT_EQ(plane().text(rows::dyn2::COMMENT, 1), QStringLiteral("Bizjet"));
}

TEST_F(RunwayPlaneDialogTest, AnUnknownDensityOpensAsTheSparsest)
{
    // BIGJET is the fifth type item; THICK matches no density button, so the first one is checked
    // and VERYSPARSE is written back on OK.
    withPlane("BIGJET", {}, "THICK", "");
    auto d = dialog();
    EXPECT_EQ(child<QComboBox>(*d, QStringLiteral("ComboType"))->currentIndex(), 4);
    EXPECT_TRUE(child<QRadioButton>(*d, QStringLiteral("OptionDet1"))->isChecked());
    QTest::mouseClick(d->okButton(), Qt::LeftButton);
    EXPECT_EQ(plane().text(rows::dyn2::DETAIL, 1), QStringLiteral("VERYSPARSE"));
}

TEST_F(RunwayPlaneDialogTest, CancelLeavesTheWorkingCopyAndOkNeverReachesTheDesign)
{
    // The cancelled dialog lives only in the inner scope, so the checks after it run with that
    // dialog already destroyed.
    const EditCopy before = *working;
    {
        auto d = dialog();
        chooseType(*d, 0);
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
        EXPECT_EQ(d->result(), QDialog::Rejected);
    }
    EXPECT_FALSE(working->differsFrom(doc()));
    EXPECT_TRUE(working->sections() == before.sections());

    auto d = dialog();
    chooseType(*d, 1);
    QTest::mouseClick(d->okButton(), Qt::LeftButton);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(plane().text(rows::dyn2::TYPE, 1), QStringLiteral("CESSNA"));
    // The working copy changed; the design did not, and no step was made.
    EXPECT_TRUE(working->differsFrom(doc()));
    EXPECT_EQ(doc().dyn2().text(rows::dyn2::TYPE, 1), QStringLiteral("LEARJET"));
    EXPECT_EQ(session->undoStack().count(), 0);
    EXPECT_FALSE(session->isModified());
}

TEST_F(RunwayPlaneDialogTest, Screenshots)
{
    auto d = dialog();   // the example's Learjet
    EXPECT_EQ(child<QComboBox>(*d, QStringLiteral("ComboType"))->currentText(), QStringLiteral("Learjet"));
    testsupport::saveScreenshot(d.get(), QStringLiteral("runway-plane-en"));
    // The language is set before the second dialog is built; its Cancel text comes out translated
    // while the window title stays Dyn2.
    services.language = 1;
    auto fr = dialog();
    EXPECT_EQ(fr->cancelButton()->text(), QStringLiteral("&Annuler"));
    EXPECT_EQ(fr->windowTitle(), QStringLiteral("Dyn2"));
    testsupport::saveScreenshot(fr.get(), QStringLiteral("runway-plane-fr"));
}

TEST_F(RunwayPlaneDialogTest, AWordTheTypeBoxDoesNotOfferIsKept)
{
    // TRUCK is not among the type items, so the box shows no item (index -1) and no colour box
    // appears, yet OK writes the word, the comment and the presence flag back unchanged.
    withPlane("TRUCK", {"05"}, "NORMAL", "Tanker");
    auto d = dialog();
    EXPECT_EQ(child<QComboBox>(*d, QStringLiteral("ComboType"))->currentIndex(), -1);
    EXPECT_FALSE(box(*d, 1)->isVisible());
    EXPECT_TRUE(child<QLineEdit>(*d, QStringLiteral("TextComment"))->isEnabled());
    QTest::mouseClick(d->okButton(), Qt::LeftButton);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(working->sections().dyn2Present);
    EXPECT_EQ(plane().text(rows::dyn2::TYPE, 1), QStringLiteral("TRUCK"));
    EXPECT_EQ(plane().text(rows::dyn2::COMMENT, 1), QStringLiteral("Tanker"));
}
