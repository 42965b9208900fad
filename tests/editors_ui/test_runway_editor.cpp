// The runway dialog and its option dialogs, driven through the real widgets on
// the example airfield's runways.

#include "RunwayEditor.h"
#include "RunwayOptionDialogs.h"

#include "DialogTestSupport.h"
#include "GuiSupport.h"
#include "EditorFixture.h"

#include "model/Version.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace veldrin;
using namespace sessiontest;

namespace {

struct RunwayEditorTest : editortest::EditorFixture, ::testing::Test
{
    // Returns the live design's property table for runway n, so assertions through it see only
    // what reached the design and never a dialog's working copy; tests use n from 1 up to
    // doc().count(ObjectKind::Pis).
    PropertyTable &rowsOf(int n) { return doc().object(ObjectKind::Pis, n)->rows; }
    // Sets cells of runway n as the design's own content (no undo step).
    void given(int n, std::initializer_list<std::tuple<int, int, const char *>> cells)
    {
        // Writes go straight into the table without a command, and the clean mark that follows
        // makes this content the baseline that later isModified() checks compare against.
        for (const auto &[row, column, text] : cells)
            rowsOf(n).set(row, column, QString::fromUtf8(text));
        session->undoStack().setClean();
    }
    // The editor works on a copy of runway n together with the sections and commits through the
    // session under the label "Runway", so the design changes only when its OK commits.
    std::unique_ptr<RunwayEditor> editor(int n)
    {
        auto e = std::make_unique<RunwayEditor>(services, 3, EditCopy::ofObjectAndSections(doc(), ObjectKind::Pis, n),
                                                SessionCommit(*session, QStringLiteral("Runway")),
                                                QStringLiteral("N45 10.000"), QStringLiteral("E005 20.000"));
        // The dialog is shown so that its widgets get real geometry for mouse clicks and can take
        // focus, which the focus assertions depend on.
        e->show();
        return e;
    }
    template <typename W = QLineEdit>
    static W *child(QWidget &w, const char *name)
    {
        // EXPECT_NE is non-fatal: a missing widget is reported with its object name, the test goes
        // on, and a null pointer is returned to the caller.
        W *c = w.findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // An option dialog on a working copy of runway n; its OK lands in `working`.
    std::unique_ptr<RunwayOptionDialog> option(RunwayOption which, EditCopy &working)
    {
        // The callback copies the accepted copy back into `working`, which it captures by
        // reference; each test declares `working` before the dialog, so the dialog is destroyed
        // first. The ends "09" and "27" supply the per-end captions that the screenshot test
        // checks.
        auto d = MakeRunwayOption(which, services, working, [&working](const EditCopy &c) { working = c; },
                                  RunwayEnds{QStringLiteral("09"), QStringLiteral("27")});
        d->show();
        return d;
    }
    // Both helpers return an empty string when no message has been recorded, so back() is read
    // only on a non-empty list.
    QString lastMessage() const { return sink.messages.empty() ? QString() : sink.messages.back().text; }
    QString lastTitle() const { return sink.messages.empty() ? QString() : sink.messages.back().title; }
};

// Clicks a check box on its indicator (the box may be wider than its text).
void clickBox(QCheckBox *box)
{
    // ASSERT_NE in a void helper only ends this helper on a null box; the calling test still
    // continues.
    ASSERT_NE(box, nullptr);
    // x = 8 puts the click at the left edge, where the indicator is drawn, at half the box's
    // height.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

} // namespace

// Each row types a heading into a field that the test first selects in full, then reads the
// derived runway ID and the opposite end. The rows pin the edges: 0, 3, 5, 355 and 359 all give
// 36, while 6 already gives 01.
TEST_F(RunwayEditorTest, HeadingSetsTheIdAndTheEndsFollow)
{
    const struct { const char *heading; const char *id; const char *end2; } cases[] = {
        {"0", "36", "18"}, {"3", "36", "18"}, {"5", "36", "18"}, {"6", "01", "19"},
        {"184", "18", "36"}, {"355", "36", "18"}, {"359", "36", "18"}, {"95", "10", "28"},
    };
    // Runway 1 is used, so the title check below expects the number 1.
    auto e = editor(1);
    // The number keeps the blank of its sign after the word.
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Veldrin ") + VersionText() + QStringLiteral(" Runway  1"));
    QLineEdit *heading = child(*e, "TextOrientation");
    // In every row end 2 is the ID plus 18, wrapped into 1..36: 36 gives 18, 01 gives 19, 10 gives
    // 28 and 18 gives 36.
    for (const auto &c : cases) {
        heading->selectAll();
        QTest::keyClicks(heading, QString::fromLatin1(c.heading));
        EXPECT_EQ(child(*e, "TextId1")->text(), QLatin1String(c.id)) << c.heading;
        EXPECT_EQ(e->ends().end2, QLatin1String(c.end2)) << c.heading;
    }
    // A heading of 4 degrees gives runway 36, which OK accepts.
    heading->selectAll();
    QTest::keyClicks(heading, QStringLiteral("4"));
    // A heading of "4" must pass all of OK's checks, so the dialog closes as Accepted and commits.
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    EXPECT_EQ(e->result(), QDialog::Accepted) << lastMessage().toStdString();
    // Column 1 of the ID row holds the derived ID, while column 1 of the CAP row keeps the heading
    // exactly as it was typed.
    EXPECT_EQ(rowsOf(1).text(rows::pis::ID, 1), QStringLiteral("36"));
    EXPECT_EQ(rowsOf(1).text(rows::pis::CAP, 1), QStringLiteral("4"));
}

// Each case opens a fresh editor on runway 2 and breaks a single field, so the message and the
// returned focus both belong to that field alone.
TEST_F(RunwayEditorTest, TheFourTestsRunInOrderWithTheirMessages)
{
    // The limits are exclusive for length: 5 and 7620 are both refused. The ID cases refuse 0 and
    // 37, which lie just outside 01..36.
    const struct { const char *control; const char *value; const char *message; } cases[] = {
        {"TextLongueur", "5", "Length must be numeric, greater than 5 and less than 7620 meters (FS limits)."},
        {"TextLongueur", "7620", "Length must be numeric, greater than 5 and less than 7620 meters (FS limits)."},
        {"TextLargeur", "abc", "Width must be numeric, greater than 5 and less than 175 meters (FS limits)."},
        {"TextOrientation", "360", "Heading must be numeric, greater or equal than zero and less than 360 degrees."},
        {"TextId1", "37", "Runway ID must be numeric, greater or equal than 01 and less or equal than 36."},
        {"TextId1", "0", "Runway ID must be numeric, greater or equal than 01 and less or equal than 36."},
    };
    for (const auto &c : cases) {
        auto e = editor(2);
        LoadText(child(*e, c.control), QString::fromLatin1(c.value));
        QTest::mouseClick(e->okButton(), Qt::LeftButton);
        // A refused OK leaves the dialog open with result Rejected. The message goes to the sink
        // under ErrorTitle(), and focus moves back to the failing control.
        EXPECT_EQ(e->result(), QDialog::Rejected) << c.control << " " << c.value;
        EXPECT_EQ(lastMessage(), QLatin1String(c.message));
        EXPECT_EQ(lastTitle(), ErrorTitle());
        EXPECT_EQ(e->focusWidget(), child(*e, c.control));
    }
    // No refused OK wrote anything, so the session still matches the clean baseline set when the
    // fixture loaded.
    EXPECT_FALSE(session->isModified());
    // 7619 feet is 2322 m: accepted.
    auto e = editor(2);
    LoadText(child(*e, "TextLongueur"), QStringLiteral("7619"));
    // Index 1 of the unit combo is feet; the length stays at 7619, but the check evidently
    // compares in meters, so it passes.
    child<QComboBox>(*e, "TextLongueur.unit")->setCurrentIndex(1);
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    EXPECT_EQ(e->result(), QDialog::Accepted);
    // Column 2 of the length row stores the unit code chosen in the combo.
    EXPECT_EQ(rowsOf(2).text(rows::pis::LONGUEUR, 2), QStringLiteral("FT"));
}

TEST_F(RunwayEditorTest, LoadsAndWritesSurfaceLightsSideAndMarkings)
{
    // Stored codes go in: the surface as "BETON", light types as digit strings, and the ID as "9"
    // with side "L".
    given(2, {{rows::pis::SURFACE, 1, "BETON"}, {rows::pis::TYPE, 1, "1001000"}, {rows::pis::TYPE, 2, "2"},
              {rows::pis::ID, 1, "9"}, {rows::pis::ID, 2, "L"}});
    auto e = editor(2);
    EXPECT_EQ(child<QComboBox>(*e, "ComboSurface")->currentText(), QStringLiteral("Concrete"));
    EXPECT_EQ(child<QComboBox>(*e, "ComboType2")->currentText(), QStringLiteral("Border line, high intensity"));
    EXPECT_EQ(child<QComboBox>(*e, "ComboId2")->currentText(), QStringLiteral("Left"));
    // A one-digit stored ID is shown padded to two digits and written back as "09".
    EXPECT_EQ(child(*e, "TextId1")->text(), QStringLiteral("09"));
    // Markers each 150 m and each 300 m exclude each other, also from the row.
    QCheckBox *each150 = child<QCheckBox>(*e, "CheckType1_0");
    QCheckBox *each300 = child<QCheckBox>(*e, "CheckType1_3");
    // Although the stored type string "1001000" has a '1' in positions 0 and 3, only the 150 m box
    // loads checked, because the two boxes exclude each other on load as well.
    EXPECT_TRUE(each150->isChecked());
    EXPECT_FALSE(each300->isChecked());
    clickBox(each300);
    EXPECT_FALSE(each150->isChecked());
    clickBox(each150);
    EXPECT_FALSE(each300->isChecked());
    // After these clicks boxes 0 and 6 are checked, which matches the expected "1000001": one
    // character per box, by index.
    clickBox(child<QCheckBox>(*e, "CheckType1_6"));
    testsupport::saveScreenshot(e.get(), QStringLiteral("runway-en"));
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    ASSERT_EQ(e->result(), QDialog::Accepted) << lastMessage().toStdString();
    // The surface is written back as the code "1" and no longer as the word it was loaded from.
    EXPECT_EQ(rowsOf(2).text(rows::pis::SURFACE, 1), QStringLiteral("1"));
    EXPECT_EQ(rowsOf(2).text(rows::pis::TYPE, 1), QStringLiteral("1000001"));
    EXPECT_EQ(rowsOf(2).text(rows::pis::TYPE, 2), QStringLiteral("3"));
    EXPECT_EQ(rowsOf(2).text(rows::pis::ID, 1), QStringLiteral("09"));
    EXPECT_EQ(rowsOf(2).text(rows::pis::ID, 2), QStringLiteral("L"));
    // The whole OK of the runway dialog makes a single undo step.
    EXPECT_EQ(session->undoStack().count(), 1);

    // Lights codes outside the list show "None".
    given(2, {{rows::pis::TYPE, 2, "6"}});
    // The editor here is a temporary that is destroyed at the end of this statement; code "6" has
    // no entry in the lights list.
    EXPECT_EQ(child<QComboBox>(*editor(2), "ComboType2")->currentText(), QStringLiteral("None"));
}

TEST_F(RunwayEditorTest, OptionChangesLiveInTheRunwayDialogUntilItsOk)
{
    // A full copy of runway 2 taken before any dialog opens, so sameContent can prove that nothing
    // leaked into the design.
    const DesignObject before = *doc().object(ObjectKind::Pis, 2);
    {
        auto e = editor(2);
        // The callback has to be registered before the click that opens the option dialog, because
        // it runs inside that dialog's modal loop.
        testsupport::whenModalOpens([](QWidget *w) {
            ASSERT_NE(w, nullptr);
            auto *d = static_cast<RunwayOptionDialog *>(w);
            // Box 0 is end 1. It is clicked only when unchecked, so the test does not depend on
            // the stored state.
            QCheckBox *end1 = d->partBox(0);
            if (!end1->isChecked())
                clickBox(end1);
            LoadText(d->findChild<QLineEdit *>(QStringLiteral("TextAngle1")), QStringLiteral("4"));
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        // The VASI dialog's OK writes into the runway dialog's copy, where the angle lands in
        // column 3 of the VASI row for end 1.
        QTest::mouseClick(e->optionButton(4), Qt::LeftButton);   // VASI
        EXPECT_EQ(e->copy().object().rows.text(rows::pis::VASIDEBUT, 3), QStringLiteral("4"));
        // Nothing reached the design; Cancel drops it all.
        EXPECT_TRUE(doc().object(ObjectKind::Pis, 2)->sameContent(before));
        QTest::mouseClick(e->cancelButton(), Qt::LeftButton);
    }
    // Cancel on the runway dialog discards the option changes too: the design is unchanged, there
    // are no undo steps and the session is not modified.
    EXPECT_TRUE(doc().object(ObjectKind::Pis, 2)->sameContent(before));
    EXPECT_EQ(session->undoStack().count(), 0);
    EXPECT_FALSE(session->isModified());

    // Option OK, then the runway's OK: one step.
    auto e = editor(2);
    // Only end 2 is checked and the dialog is confirmed as it stands; the "3" expected below is
    // the same default angle the glide-slope test expects for a newly checked end.
    testsupport::whenModalOpens([](QWidget *w) {
        auto *d = static_cast<RunwayOptionDialog *>(w);
        if (!d->partBox(1)->isChecked())
            clickBox(d->partBox(1));
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(e->optionButton(5), Qt::LeftButton);   // PAPI
    // Option OK followed by runway OK gives exactly one undo step, and undoing it restores the
    // earlier content.
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    EXPECT_EQ(rowsOf(2).text(rows::pis::PAPIFIN, 2), QStringLiteral("3"));
    EXPECT_EQ(session->undoStack().count(), 1);
    session->undo();
    EXPECT_TRUE(doc().object(ObjectKind::Pis, 2)->sameContent(before));
}

TEST_F(RunwayEditorTest, ThePlaneIsEditedFromRunwayOneOnly)
{
    // Guards editor(2) below; option button 7 opens the plane dialog, which is offered only on
    // runway 1.
    ASSERT_GE(doc().count(ObjectKind::Pis), 2);
    EXPECT_FALSE(editor(1)->optionButton(7)->isHidden());
    EXPECT_TRUE(editor(2)->optionButton(7)->isHidden());
}

TEST_F(RunwayEditorTest, FrenchCaptionsAndHelp)
{
    // Language 1 gives the French captions for buttons, surfaces and units.
    services.language = 1;
    auto e = editor(1);
    EXPECT_EQ(e->optionButton(1)->text(), QStringLiteral("&Signal"));
    EXPECT_EQ(child<QComboBox>(*e, "ComboSurface")->itemText(0), QStringLiteral("Terre"));
    EXPECT_EQ(child<QComboBox>(*e, "TextLongueur.unit")->itemText(0), QStringLiteral("Mètres"));
    testsupport::saveScreenshot(e.get(), QStringLiteral("runway-fr"));
    // F1 on the runway dialog records help topic 740 in helpTopics.
    QTest::keyClick(e.get(), Qt::Key_F1);
    EXPECT_EQ(helpTopics, std::vector<int>{740});
}

// ---------------------------------------------------------------------------
// The option dialogs on a working copy

TEST_F(RunwayEditorTest, ThresholdKindsAndLengths)
{
    // End 1 has no threshold (empty kind). End 2 has kind "3", displaced 0 M and stopway 120 FT,
    // so its box loads checked.
    given(2, {{rows::pis::SEUILDEBUT, 1, ""}, {rows::pis::SEUILFIN, 1, "3"}, {rows::pis::SEUILFIN, 2, "0"},
              {rows::pis::SEUILFIN, 3, "M"}, {rows::pis::SEUILFIN, 4, "120"}, {rows::pis::SEUILFIN, 5, "FT"}});
    EditCopy working = EditCopy::ofObjectAndSections(doc(), ObjectKind::Pis, 2);
    // The kind in column 1 follows which lengths are set: displaced only gives "1", stopway only
    // gives "2", and both give "3". With neither set, even a blank stopway, the whole row is
    // emptied.
    const struct { const char *displaced; const char *stopway; std::array<const char *, 5> row; } cases[] = {
        {"300", "", {"1", "300", "M", "", ""}},
        {"", "150", {"2", "0", "M", "150", "FT"}},
        {"200", "150", {"3", "200", "M", "150", "FT"}},
        {"", " ", {"", "", "", "", ""}},
    };
    for (const auto &c : cases) {
        auto d = option(RunwayOption::Threshold, working);
        EXPECT_FALSE(d->partBox(0)->isChecked());
        ASSERT_TRUE(d->partBox(1)->isChecked());
        QLineEdit *displaced = child(*d, "TextDecale2");
        QLineEdit *stopway = child(*d, "TextStopway2");
        // Stored "0" shows empty.
        LoadText(displaced, QString::fromLatin1(c.displaced));
        LoadText(stopway, QString::fromLatin1(c.stopway));
        // Index 1 sets the stopway unit to feet; the displaced unit is left as meters, which is
        // why "M" appears whenever a displaced value is written.
        child<QComboBox>(*d, "ComboStopway2")->setCurrentIndex(1);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        ASSERT_EQ(d->result(), QDialog::Accepted) << lastMessage().toStdString();
        for (int col = 1; col <= 5; ++col)
            EXPECT_EQ(working.object().rows.text(rows::pis::SEUILFIN, col), QLatin1String(c.row[size_t(col - 1)]))
                << c.displaced << "/" << c.stopway << " c" << col;
        // The next case starts from the end checked again.
        working.object().rows.set(rows::pis::SEUILFIN, 1, QStringLiteral("3"));
    }
    // After the loop, column 1 was reset to "3", so end 2 loads checked again.
    auto d = option(RunwayOption::Threshold, working);
    LoadText(child(*d, "TextDecale2"), QStringLiteral("4"));
    QTest::mouseClick(d->okButton(), Qt::LeftButton);
    EXPECT_EQ(d->result(), QDialog::Rejected);
    // 4 is refused against the limit of more than 5 meters. Option dialogs use the plain "Veldrin"
    // title, not the runway dialog's ErrorTitle().
    EXPECT_EQ(lastMessage(), QStringLiteral("Length must be empty or numeric, greater than 5 and less than 10000 meters."));
    EXPECT_EQ(lastTitle(), QStringLiteral("Veldrin"));
    // The design itself never changed.
    EXPECT_EQ(session->undoStack().count(), 0);
}

TEST_F(RunwayEditorTest, AStoredZeroLengthIsShownEmptySoAnUntouchedOkPasses)
{
    // A stopway stored as "0" meters would break the more-than-5 rule if it were shown as it is
    // stored.
    given(2, {{rows::pis::SEUILDEBUT, 1, "1"}, {rows::pis::SEUILDEBUT, 2, "150"}, {rows::pis::SEUILDEBUT, 3, "M"},
              {rows::pis::SEUILDEBUT, 4, "0"}, {rows::pis::SEUILDEBUT, 5, "M"}});
    EditCopy working = EditCopy::ofObjectAndSections(doc(), ObjectKind::Pis, 2);
    auto d = option(RunwayOption::Threshold, working);
    // It is shown empty, and an empty length is allowed, so OK keeps the kind "1" and the
    // displaced length of 150.
    EXPECT_EQ(child(*d, "TextStopway1")->text(), QString());
    QTest::mouseClick(d->okButton(), Qt::LeftButton);
    ASSERT_EQ(d->result(), QDialog::Accepted) << lastMessage().toStdString();
    EXPECT_EQ(working.object().rows.text(rows::pis::SEUILDEBUT, 1), QStringLiteral("1"));
    EXPECT_EQ(working.object().rows.text(rows::pis::SEUILDEBUT, 2), QStringLiteral("150"));
}

// Every option dialog on every runway of the example, and then the runway dialog itself, must
// accept an OK on unchanged loaded data.
TEST_F(RunwayEditorTest, AnUntouchedOkPassesOnEveryRunwayOfTheExample)
{
    const RunwayOption options[] = {RunwayOption::Threshold, RunwayOption::Approach, RunwayOption::Ils,
                                    RunwayOption::Markers,   RunwayOption::Vasi,     RunwayOption::Papi,
                                    RunwayOption::TVasi};
    for (int n = 1; n <= doc().count(ObjectKind::Pis); ++n) {
        for (RunwayOption o : options) {
            // A fresh working copy for each dialog, so one dialog's write cannot feed the next.
            EditCopy working = EditCopy::ofObjectAndSections(doc(), ObjectKind::Pis, n);
            auto d = option(o, working);
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
            EXPECT_EQ(d->result(), QDialog::Accepted) << "runway " << n << " option " << int(o) << ": "
                                                      << lastMessage().toStdString();
        }
        auto e = editor(n);
        QTest::mouseClick(e->okButton(), Qt::LeftButton);
        EXPECT_EQ(e->result(), QDialog::Accepted) << "runway " << n << ": " << lastMessage().toStdString();
    }
}

TEST_F(RunwayEditorTest, IlsFrequenciesAndClearing)
{
    // Both ILS ends start empty, so both end boxes load unchecked.
    given(2, {{rows::pis::ILSDEBUT, 1, ""}, {rows::pis::ILSFIN, 1, ""}});
    EditCopy working = EditCopy::ofObjectAndSections(doc(), ObjectKind::Pis, 2);
    auto d = option(RunwayOption::Ils, working);
    for (int end = 0; end < 2; ++end) {
        EXPECT_FALSE(d->partBox(end)->isChecked());
        clickBox(d->partBox(end));
        const QString n = QString::number(end + 1);
        // The six fields of each end are filled through names that carry the end number, 1 or 2.
        d->findChild<QLineEdit *>(QStringLiteral("TextFrequence") + n)->setText(QStringLiteral("110.3"));
        d->findChild<QLineEdit *>(QStringLiteral("TextAngle") + n)->setText(QStringLiteral("3"));
        d->findChild<QLineEdit *>(QStringLiteral("TextRange") + n)->setText(QStringLiteral("27"));
        d->findChild<QComboBox *>(QStringLiteral("ComboRange") + n)->setCurrentIndex(0);
        d->findChild<QLineEdit *>(QStringLiteral("TextId") + n)->setText(QStringLiteral("IABC"));
        d->findChild<QLineEdit *>(QStringLiteral("TextNom") + n)->setText(QStringLiteral("Main"));
    }
    testsupport::saveScreenshot(d.get(), QStringLiteral("runway-ils-en"));
    // 115 MHz is no localizer frequency, at either end.
    for (int end = 0; end < 2; ++end) {
        QLineEdit *frequency = d->findChild<QLineEdit *>(QStringLiteral("TextFrequence%1").arg(end + 1));
        frequency->setText(QStringLiteral("115"));
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_EQ(lastMessage(), QStringLiteral("Frequency must be numeric, from 108.00 to 111.95 Mhz."));
        EXPECT_EQ(d->focusWidget(), frequency);
        frequency->setText(QStringLiteral("110.3"));
    }
    // Each refusal breaks one field, clicks OK and restores the field. A single blank counts as
    // empty for the ID.
    const struct { const char *control; const char *value; const char *message; } refusals[] = {
        {"TextAngle1", "", "Glide angle must be numeric, from 1 to 10 degrees."},
        {"TextRange1", "0.5", "Range must be numeric, greater or equal than 1 km and less than 255 km."},
        {"TextId1", " ", "ILS ID is mandatory."},
        {"TextNom2", "", "ILS name is mandatory."},
    };
    for (const auto &r : refusals) {
        QLineEdit *field = child(*d, r.control);
        const QString good = field->text();
        field->setText(QString::fromLatin1(r.value));
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        EXPECT_EQ(lastMessage(), QLatin1String(r.message)) << r.control;
        field->setText(good);
    }
    // No-DME on end 2 puts "NODME" in column 7 of that end's row.
    clickBox(child<QCheckBox>(*d, "CheckNoDme2"));
    QTest::mouseClick(d->okButton(), Qt::LeftButton);
    ASSERT_EQ(d->result(), QDialog::Accepted);
    const PropertyTable &rows = working.object().rows;
    // The range goes to its own row, where combo index 0 is written as "KM", while the ILS row
    // takes frequency, "MHZ", angle, ID and name.
    const char *end2[] = {"110.3", "MHZ", "3", "D", "IABC", "Main", "NODME", "", "", ""};
    for (int c = 1; c <= 10; ++c)
        EXPECT_EQ(rows.text(rows::pis::ILSFIN, c), QLatin1String(end2[c - 1])) << c;
    EXPECT_EQ(rows.text(rows::pis::ILSFINRANGE, 1), QStringLiteral("27"));
    EXPECT_EQ(rows.text(rows::pis::ILSFINRANGE, 2), QStringLiteral("KM"));

    // Unchecking an end empties its ILS and range rows.
    auto again = option(RunwayOption::Ils, working);
    // Reopening shows the stored state, including the no-DME box.
    EXPECT_TRUE(again->partBox(1)->isChecked());
    EXPECT_TRUE(child<QCheckBox>(*again, "CheckNoDme2")->isChecked());
    // Unchecking clears end 2's fields right away, and OK then empties its ILS and range rows,
    // while end 1's row keeps 110.3.
    clickBox(again->partBox(1));
    EXPECT_TRUE(child(*again, "TextFrequence2")->text().isEmpty());
    QTest::mouseClick(again->okButton(), Qt::LeftButton);
    ASSERT_EQ(again->result(), QDialog::Accepted);
    EXPECT_TRUE(working.object().rows.text(rows::pis::ILSFIN, 1).isEmpty());
    EXPECT_TRUE(working.object().rows.text(rows::pis::ILSFINRANGE, 1).isEmpty());
    EXPECT_EQ(working.object().rows.text(rows::pis::ILSDEBUT, 1), QStringLiteral("110.3"));
}

TEST_F(RunwayEditorTest, ApproachLightsAndStrobes)
{
    // SIGNALFIN holds "OUI" for the threshold combo, with 2 strobes in column 3.
    given(2, {{rows::pis::SIGNALDEBUT, 1, "NON"}, {rows::pis::SIGNALDEBUT, 2, "MALSR"},
              {rows::pis::SIGNALFIN, 1, "OUI"}, {rows::pis::SIGNALFIN, 2, "NON"}, {rows::pis::SIGNALFIN, 3, "2"}});
    EditCopy working = EditCopy::ofObjectAndSections(doc(), ObjectKind::Pis, 2);
    auto d = option(RunwayOption::Approach, working);
    // The approach dialog has no per-end check boxes, so partBox(0) is null.
    EXPECT_EQ(d->partBox(0), nullptr);
    EXPECT_EQ(child<QComboBox>(*d, "ComboRampe1")->currentText(), QStringLiteral("MALSR"));
    EXPECT_EQ(child<QComboBox>(*d, "ComboSeuil2")->currentText(), QStringLiteral("REIL Flashing"));
    EXPECT_EQ(child(*d, "TextStrobes2")->text(), QStringLiteral("2"));
    testsupport::saveScreenshot(d.get(), QStringLiteral("runway-approach-en"));
    child(*d, "TextStrobes1")->setText(QStringLiteral("16"));
    QTest::mouseClick(d->okButton(), Qt::LeftButton);
    // 16 is refused: strobes take 0 to 15, both inclusive.
    EXPECT_EQ(lastMessage(), QStringLiteral("Strobe value must be set between 0 and 15."));
    EXPECT_EQ(lastTitle(), QStringLiteral("Veldrin"));
    child(*d, "TextStrobes1")->setText(QStringLiteral("15"));
    // Index 0 is "none" for end 2, where no approach lights are set, so both of its columns are
    // written "NON".
    child<QComboBox>(*d, "ComboSeuil2")->setCurrentIndex(0);
    QTest::mouseClick(d->okButton(), Qt::LeftButton);
    ASSERT_EQ(d->result(), QDialog::Accepted);
    const PropertyTable &rows = working.object().rows;
    // "none" with approach lights keeps the red and green threshold lights.
    EXPECT_EQ(rows.text(rows::pis::SIGNALDEBUT, 1), QStringLiteral("RG"));
    EXPECT_EQ(rows.text(rows::pis::SIGNALDEBUT, 2), QStringLiteral("MALSR"));
    EXPECT_EQ(rows.text(rows::pis::SIGNALDEBUT, 3), QStringLiteral("15"));
    EXPECT_EQ(rows.text(rows::pis::SIGNALFIN, 1), QStringLiteral("NON"));
    EXPECT_EQ(rows.text(rows::pis::SIGNALFIN, 2), QStringLiteral("NON"));
}

TEST_F(RunwayEditorTest, MarkersPerBeacon)
{
    // IM of end 1 is stored as "0", MM of end 1 as 1.2 NM, and OM of end 2 as 7 km.
    given(2, {{rows::pis::IMDEBUT, 1, "0"}, {rows::pis::MMDEBUT, 1, "1.2"}, {rows::pis::MMDEBUT, 2, "NM"},
              {rows::pis::OMFIN, 1, "7"}, {rows::pis::OMFIN, 2, "KM"}});
    EditCopy working = EditCopy::ofObjectAndSections(doc(), ObjectKind::Pis, 2);
    auto d = option(RunwayOption::Markers, working);
    // A stored distance of "0" loads unchecked, and its unit combo has no selection (index -1).
    EXPECT_FALSE(d->partBox(0)->isChecked());
    EXPECT_TRUE(d->partBox(1)->isChecked());
    EXPECT_EQ(child<QComboBox>(*d, "ComboDistance2")->currentText(), QStringLiteral("Nautical miles"));
    EXPECT_EQ(child<QComboBox>(*d, "ComboDistance1")->currentIndex(), -1);
    testsupport::saveScreenshot(d.get(), QStringLiteral("runway-markers-en"));
    clickBox(d->partBox(5));   // OM of end 2 off
    clickBox(d->partBox(0));   // IM of end 1 on
    child(*d, "TextDistance1")->setText(QStringLiteral("21"));
    child<QComboBox>(*d, "ComboDistance1")->setCurrentIndex(0);
    QTest::mouseClick(d->okButton(), Qt::LeftButton);
    // 21 km is refused by the less-than-20 limit.
    EXPECT_EQ(lastMessage(), QStringLiteral("Distance must be numeric, greater than 0 and less than 20 kilometers."));
    child(*d, "TextDistance1")->setText(QStringLiteral("0.3"));
    QTest::mouseClick(d->okButton(), Qt::LeftButton);
    ASSERT_EQ(d->result(), QDialog::Accepted);
    const PropertyTable &rows = working.object().rows;
    EXPECT_EQ(rows.text(rows::pis::IMDEBUT, 1), QStringLiteral("0.3"));
    EXPECT_EQ(rows.text(rows::pis::IMDEBUT, 2), QStringLiteral("KM"));
    EXPECT_EQ(rows.text(rows::pis::MMDEBUT, 2), QStringLiteral("NM"));
    // An unchecked beacon is written back as distance "0" with an empty unit, the same form that
    // loads unchecked.
    EXPECT_EQ(rows.text(rows::pis::OMFIN, 1), QStringLiteral("0"));
    EXPECT_EQ(rows.text(rows::pis::OMFIN, 2), QString());
}

TEST_F(RunwayEditorTest, GlideSlopeLightsFromOneTable)
{
    // VASI, PAPI and T-VASI share one layout: a type combo, an angle and four columns in their row
    // for end 1.
    const struct {
        RunwayOption option;
        int row;
        const char *c1;      // the stored code of end 1
        const char *c2;
        bool checked;
        const char *shown;   // the type shown
        int pick;            // the type then chosen
        std::array<const char *, 4> written;
        const char *message;
    } cases[] = {
        {RunwayOption::Vasi, rows::pis::VASIDEBUT, "3", "B", true, "3 bars", 0, {"2", "B", "3", "D"},
         "VASI angle must be numeric, from 1 to 10 degrees."},
        {RunwayOption::Vasi, rows::pis::VASIDEBUT, "0", "", false, "", 1, {"3", "B", "3", "D"},
         "VASI angle must be numeric, from 1 to 10 degrees."},
        {RunwayOption::Papi, rows::pis::PAPIDEBUT, "2", "0", false, "", 2, {"2", "3", "", ""},
         "PAPI angle must be numeric, from 1 to 10 degrees."},
        {RunwayOption::Papi, rows::pis::PAPIDEBUT, "1", "2.5", true, "PAPI with 20' (normal one)", 0, {"0", "2.5", "", ""},
         "PAPI angle must be numeric, from 1 to 10 degrees."},
        {RunwayOption::TVasi, rows::pis::TVASIDEBUT, "3", "", true, "T-VASIS, both sides", 1, {"2", "3", "", ""},
         "T-VASI angle must be numeric, from 1 to 10 degrees."},
    };
    for (const auto &c : cases) {
        // Columns 3 and 4 are cleared in each case, so whatever is written there comes from the
        // dialog.
        given(2, {{c.row, 1, c.c1}, {c.row, 2, c.c2}, {c.row, 3, ""}, {c.row, 4, ""}});
        EditCopy working = EditCopy::ofObjectAndSections(doc(), ObjectKind::Pis, 2);
        auto d = option(c.option, working);
        // The stored codes decide the box: "0" for VASI and "2" for PAPI load unchecked, while the
        // other codes load checked with the type shown.
        ASSERT_EQ(d->partBox(0)->isChecked(), c.checked) << c.c1;
        if (!c.checked) {
            clickBox(d->partBox(0));
        } else {
            EXPECT_EQ(child<QComboBox>(*d, "ComboType1")->currentText(), QLatin1String(c.shown));
        }
        QLineEdit *angle = child(*d, "TextAngle1");
        // The angle shows "3" except for the PAPI case whose stored angle is 2.5.
        if (c.option != RunwayOption::Papi || QLatin1String(c.c2) != QLatin1String("2.5")) {
            EXPECT_EQ(angle->text(), QStringLiteral("3"));
        }
        // 11 degrees exceeds the 1 to 10 range, so each dialog refuses it with its own message.
        angle->setText(QStringLiteral("11"));
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        EXPECT_EQ(lastMessage(), QLatin1String(c.message));
        EXPECT_EQ(lastTitle(), QStringLiteral("Veldrin"));
        angle->setText(c.option == RunwayOption::Papi && c.checked ? QStringLiteral("2.5") : QStringLiteral("3"));
        // The written code is not the combo index: pick 0 writes "2" for VASI but "0" for PAPI.
        child<QComboBox>(*d, "ComboType1")->setCurrentIndex(c.pick);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        ASSERT_EQ(d->result(), QDialog::Accepted);
        for (int col = 1; col <= 4; ++col)
            EXPECT_EQ(working.object().rows.text(c.row, col), QLatin1String(c.written[size_t(col - 1)]))
                << c.c1 << " c" << col;
    }
}

TEST_F(RunwayEditorTest, OptionDialogScreenshots)
{
    // The VASI, PAPI and T-VASI dialogs all share help topic 743.
    const struct { RunwayOption option; const char *name; int help; } dialogs[] = {
        {RunwayOption::Threshold, "runway-threshold", 741}, {RunwayOption::Approach, "runway-approach", 744},
        {RunwayOption::Ils, "runway-ils", 742},             {RunwayOption::Markers, "runway-markers", 745},
        {RunwayOption::Vasi, "runway-vasi", 743},           {RunwayOption::Papi, "runway-papi", 743},
        {RunwayOption::TVasi, "runway-tvasi", 743},
    };
    // One working copy serves every dialog, since none is confirmed and so nothing is written to
    // it.
    EditCopy working = EditCopy::ofObjectAndSections(doc(), ObjectKind::Pis, 1);
    for (int language : {0, 1}) {
        services.language = language;
        for (const auto &d : dialogs) {
            auto dialog = option(d.option, working);
            EXPECT_EQ(dialog->helpTopic(), d.help);
            // Approach has no end box, and box 0 of Markers is a beacon and not an end, so only
            // the other dialogs show the "09" caption.
            if (dialog->partBox(0) && d.option != RunwayOption::Markers) {
                EXPECT_EQ(dialog->partBox(0)->text(), language ? QStringLiteral("Piste 09 :") : QStringLiteral("Rwy 09 :"));
            }
            testsupport::saveScreenshot(dialog.get(), QString::fromLatin1(d.name) + (language ? "-fr" : "-en"));
        }
    }
}

TEST_F(RunwayEditorTest, ACancelledNewRunwayLeavesNoPlaneBehind)
{
    // Runway 1 of a design without runways and without a plane.
    while (doc().count(ObjectKind::Pis) > 0)
        doc().removeObject(ObjectKind::Pis, 1);
    // The plane flag is cleared and the stack marked clean, so the snapshot below covers an empty
    // design with no plane.
    doc().dyn2Present = false;
    session->undoStack().setClean();
    const SectionsState sectionsBefore = SectionsState::of(doc());

    int planes = 0;
    // The hook stands in for how the session opens an editor: it builds the runway dialog and runs
    // it modally, and its result tells the session whether to keep the runway.
    session->editorOpener = [&](ObjectKind kind, int n) {
        EXPECT_EQ(kind, ObjectKind::Pis);
        EXPECT_EQ(n, 1);
        auto e = editor(n);
        // Registered before exec() so it fires once the runway dialog is modal. The plane dialog's
        // hook is registered before button 7 is clicked, so it fires in the nested loop.
        testsupport::whenModalOpens([&](QWidget *w) {
            auto *runway = qobject_cast<RunwayEditor *>(w);
            ASSERT_NE(runway, nullptr);
            // The plane dialog over it: a Learjet, then OK.
            testsupport::whenModalOpens([&](QWidget *p) {
                ASSERT_NE(p, nullptr);
                ++planes;
                auto *type = p->findChild<QComboBox *>(QStringLiteral("ComboType"));
                ASSERT_NE(type, nullptr);
                // Index 3 is the plane type the comment above names.
                type->setCurrentIndex(3);
                QTest::mouseClick(static_cast<DialogBase *>(p)->okButton(), Qt::LeftButton);
                // The plane is in the runway dialog's copy only.
                EXPECT_TRUE(runway->copy().sections().dyn2Present);
                EXPECT_FALSE(doc().dyn2Present);
                // Escape cancels the runway dialog, so exec() returns something other than
                // Accepted and the hook returns false.
                QTest::keyClick(runway, Qt::Key_Escape);
            });
            QTest::mouseClick(runway->optionButton(7), Qt::LeftButton);
        });
        return e->exec() == QDialog::Accepted;
    };
    MapView &map = session->map();
    // A right press and release on the map, followed by the create-runway command, starts the new
    // runway through the hook.
    map.mousePress({RightButton, NoModifier, QPointF(300, 300)});
    map.mouseRelease({RightButton, NoModifier, QPointF(300, 300)});
    map.runPopupCommand(PopupCommand::CreateRunway);
    // The plane dialog opened once, yet cancelling the runway left no runway, no plane, unchanged
    // sections and no undo step.
    EXPECT_EQ(planes, 1);
    EXPECT_EQ(doc().count(ObjectKind::Pis), 0);
    EXPECT_FALSE(doc().dyn2Present);
    EXPECT_TRUE(SectionsState::of(doc()) == sectionsBefore);
    EXPECT_EQ(session->undoStack().count(), 0);
}
