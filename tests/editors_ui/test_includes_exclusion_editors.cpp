// The includes editor (source and macro files) and the exclusion editor
// (legacy rectangle and FS2000 entries) on the example airfield.

#include "ExclusionEditor.h"
#include "IncludesEditor.h"

#include "DialogTestSupport.h"
#include "EditorFixture.h"
#include "GuiSupport.h"

#include "model/Version.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace veldrin;

namespace {

// Shared fixture for the section editors: a section context pointing at the fixture's temporary
// folder, a recorder for files sent to the text editor, and empty files for the names the
// example's includes and these tests use. OK refuses an include whose file is missing from the
// design folder, so these files must exist.
struct SectionEditorTest : editortest::EditorFixture, ::testing::Test
{
    SectionContext context;
    QStringList edited;   // files opened in the text editor

    SectionEditorTest()
    {
        context.designFolder = dir.path();
        // Records each path instead of starting an editor, so a test can check what Edit would
        // have opened, and that nothing opens for a missing file.
        context.editFile = [this](const QString &path) { edited << path; };
        for (const char *name : {"extra.tvx", "windsock.api", "beacon.api"})
            touch(QString::fromLatin1(name));
    }
    // Creates an empty file in the design folder; only the file's existence matters to the
    // editors' checks.
    void touch(const QString &name)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // When no line edit has that object name, the test fails with the name in its output; the null
    // pointer is still returned.
    static QLineEdit *edit(QWidget &e, const QString &name)
    {
        auto *w = e.findChild<QLineEdit *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static QCheckBox *check(QWidget &e, const char *name)
    {
        return e.findChild<QCheckBox *>(QString::fromLatin1(name));
    }
};

// ---------------------------------------------------------------------------
// Includes

struct IncludesEditorTest : SectionEditorTest
{
    // Builds the dialog on a working copy of the document's sections, with a commit that records
    // one undo step labelled Includes. Showing the dialog lets the tests check focus and
    // visibility.
    std::unique_ptr<IncludesEditor> editor()
    {
        auto e = std::make_unique<IncludesEditor>(services, EditCopy::ofSections(doc()), context,
                                                  SessionCommit(*session, QStringLiteral("Includes")));
        e->show();
        return e;
    }
    // Reads the text of a stored macro line. `line` is counted from 1 as in the document, so
    // macro(14) reads index 13.
    QString macro(int line, int column = 1) { return doc().macroLines[size_t(line - 1)].text(1, column); }
};

} // namespace

TEST_F(IncludesEditorTest, FourteenMacroLinesSurviveRepeatedOks)
{
    setSections([this](SceneryDocument &d) {
        // Fills fourteen macro lines, each naming a file that exists. The parameters keep three
        // trailing blanks, so an unchanged line can be told apart from one the dialog rewrote.
        for (int i = 0; i < 14; ++i) {
            const QString name = QStringLiteral("m%1.api").arg(i + 1);
            touch(name);
            d.macroLines[size_t(i)].set(1, 1, Cell(name));
            d.macroLines[size_t(i)].set(1, 2, Cell(QStringLiteral("%1   %2   ").arg(i).arg(i * 2)));
        }
        d.inclure().set(rows::inclure::MAX, 1, Cell(qint64(14)));
    });
    // Runs three open-and-OK rounds, so a dialog that dropped or reordered lines would show it on
    // a later round. None of these OKs may add an undo step beyond the fixture's `steps`.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto e = editor();
        EXPECT_EQ(e->macroName(13)->text(), QStringLiteral("m14.api"));
        EXPECT_EQ(e->macroParameters(13)->text(), QStringLiteral("13   26"));
        QTest::mouseClick(e->okButton(), Qt::LeftButton);
        ASSERT_EQ(e->result(), QDialog::Accepted);
        ASSERT_EQ(doc().macroLineCount(), 14);
        for (int i = 1; i <= 14; ++i)
            EXPECT_EQ(macro(i), QStringLiteral("m%1.api").arg(i));
        // Untouched parameters keep their cells: no blanks are added.
        EXPECT_EQ(macro(14, 2), QStringLiteral("13   26   "));
        EXPECT_EQ(session->undoStack().count(), steps);
    }

    // Edited parameters are stored trimmed, and stay so.
    for (int round = 0; round < 2; ++round) {
        auto e = editor();
        // Round 0 types padded parameters and round 1 leaves them alone. The stored "7 8" must
        // survive the second OK, and only the first round adds an undo step.
        if (round == 0)
            e->macroParameters(13)->setText(QStringLiteral("  7 8  "));
        QTest::mouseClick(e->okButton(), Qt::LeftButton);
        EXPECT_EQ(macro(14, 2), QStringLiteral("7 8"));
        EXPECT_EQ(doc().macroLineCount(), 14);
    }
    EXPECT_EQ(session->undoStack().count(), steps + 1);
}

TEST_F(IncludesEditorTest, FilledBoxesBecomeTheMacroLinesInOrder)
{
    auto e = editor();
    for (int i = 0; i < 12; ++i) {
        e->macroName(i)->clear();
        e->macroParameters(i)->clear();
    }
    e->macroName(1)->setText(QStringLiteral("beacon.api"));
    e->macroParameters(1)->setText(QStringLiteral("1 2"));
    e->macroName(4)->setText(QStringLiteral("wind sock.api"));
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    ASSERT_EQ(e->result(), QDialog::Accepted);
    EXPECT_EQ(doc().macroLineCount(), 2);
    EXPECT_EQ(macro(1), QStringLiteral("beacon.api"));
    EXPECT_EQ(macro(1, 2), QStringLiteral("1 2"));
    // Stored without its blank, and tested so.
    EXPECT_EQ(macro(2), QStringLiteral("windsock.api"));
    EXPECT_EQ(macro(2, 2), QString());
    EXPECT_TRUE(doc().inclurePresent);
    EXPECT_EQ(session->undoStack().count(), 1);
    // Undo brings back the example's own two macro lines, the first of which names windsock.api.
    session->undo();
    EXPECT_EQ(doc().macroLineCount(), 2);
    EXPECT_EQ(macro(1), QStringLiteral("windsock.api"));
}

TEST_F(IncludesEditorTest, AMissingFileIsRefusedByTheNameItWouldBeStoredAs)
{
    // "my macro.api" exists, but the line would name "mymacro.api".
    touch(QStringLiteral("my macro.api"));
    // Each case types a name into one field. `missing` is the name the error quotes: the typed
    // text with its blanks removed, which is the form it would be stored in.
    struct Case
    {
        const char *field;
        const char *text;
        const char *missing;
    };
    const Case cases[] = {
        {"Oavi", "missing.tvx", "missing.tvx"},
        {"Visuel2", "my macro.api", "mymacro.api"},
        {"Visuel0", "gone .api", "gone.api"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // Cleared for each case, so exactly one message is counted for each refused OK.
        sink.messages.clear();
        auto e = editor();
        edit(*e, QString::fromLatin1(c.field))->setText(QString::fromLatin1(c.text));
        QTest::mouseClick(e->okButton(), Qt::LeftButton);
        EXPECT_TRUE(e->isVisible());
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, QString::fromLatin1(c.missing) + QStringLiteral(" : this file is missing in the ")
                                             + dir.path() + QStringLiteral(" folder."));
        EXPECT_EQ(sink.messages[0].title, QStringLiteral("Veldrin"));
        // Pending events run first, so the check sees the focus as it stands after the refusal.
        QApplication::processEvents();
        EXPECT_TRUE(edit(*e, QString::fromLatin1(c.field))->hasFocus());
        // A refused OK commits nothing to the session.
        EXPECT_EQ(session->undoStack().count(), 0);
    }
    // Once the stored name exists the line passes.
    touch(QStringLiteral("mymacro.api"));
    auto e = editor();
    edit(*e, QStringLiteral("Visuel2"))->setText(QStringLiteral("my macro.api"));
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    EXPECT_EQ(e->result(), QDialog::Accepted);
    EXPECT_EQ(macro(3), QStringLiteral("mymacro.api"));
}

TEST_F(IncludesEditorTest, EmptyingEveryFieldRemovesTheIncludes)
{
    // Snapshot of every section's cells. It is compared after Cancel to show that the cleared
    // field never reached the document.
    const SectionsState before = SectionsState::of(doc());
    {
        auto e = editor();
        edit(*e, QStringLiteral("Oavi"))->clear();
        QTest::mouseClick(e->cancelButton(), Qt::LeftButton);
    }
    EXPECT_TRUE(SectionsState::of(doc()) == before);
    EXPECT_FALSE(session->isModified());

    auto e = editor();
    edit(*e, QStringLiteral("Oavi"))->clear();
    // Clearing Oavi and every macro box empties all the include fields. The OK that follows
    // removes the section: the present flag drops and the OAVI cell is blank, all in one undo
    // step.
    for (int i = 0; i < MaxMacroLines; ++i)
        e->macroName(i)->clear();
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    EXPECT_FALSE(doc().inclurePresent);
    EXPECT_EQ(doc().macroLineCount(), 0);
    EXPECT_EQ(doc().inclure().text(rows::inclure::OAVI, 1), QString());
    EXPECT_EQ(session->undoStack().count(), 1);
}

TEST_F(IncludesEditorTest, EditOpensAnExistingFileInTheTextEditor)
{
    auto e = editor();
    // CmdEditOavi opens the example's extra.tvx, passed as a full path in the design folder.
    QTest::mouseClick(e->findChild<QPushButton *>(QStringLiteral("CmdEditOavi")), Qt::LeftButton);
    EXPECT_EQ(edited, QStringList{dir.filePath(QStringLiteral("extra.tvx"))});
    e->macroName(3)->setText(QStringLiteral("absent.api"));
    // cmdEditVisuel3 reads box 3. Its file is absent, so a message replaces the call and `edited`
    // keeps its single entry.
    QTest::mouseClick(e->findChild<QPushButton *>(QStringLiteral("cmdEditVisuel3")), Qt::LeftButton);
    EXPECT_EQ(edited.size(), 1);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_TRUE(sink.messages[0].text.startsWith(QStringLiteral("absent.api : this file is missing")));
}

TEST_F(IncludesEditorTest, CaptionsInBothLanguages)
{
    {
        auto e = editor();
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Torvex includes"));
        testsupport::saveScreenshot(e.get(), QStringLiteral("includes-en"));
        // F1 records the dialog's help topic in the fixture's `helpTopics`. The dialog is
        // destroyed at the end of this block, before the list is checked.
        QTest::keyClick(e.get(), Qt::Key_F1);
    }
    EXPECT_EQ(helpTopics, std::vector<int>{320});
    // Language 1 gives the French captions.
    services.language = 1;
    auto e = editor();
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Inclure"));
    EXPECT_EQ(e->helpButton()->text(), QStringLiteral("A&ide"));
    testsupport::saveScreenshot(e.get(), QStringLiteral("includes-fr"));
}

// ---------------------------------------------------------------------------
// Exclusion

namespace {

struct ExclusionEditorTest : SectionEditorTest
{
    // Built the same way as the includes editor, with commits labelled Exclusion.
    std::unique_ptr<ExclusionEditor> editor()
    {
        auto e = std::make_unique<ExclusionEditor>(services, EditCopy::ofSections(doc()), context,
                                                   SessionCommit(*session, QStringLiteral("Exclusion")));
        e->show();
        return e;
    }
    // Reads one column of the scene's EXCLUSION row, which holds the legacy rectangle: length, its
    // unit word, width, and further cells the rectangle tests read.
    QString exclusion(int column) { return doc().scene().text(rows::scene::EXCLUSION, column); }
};

// One corner case: a position given as hemisphere, degrees and minutes, a shift in degrees, and
// the text expected back.
struct Shift
{
    const char *hemisphere;
    double degrees, minutes, shift;
    const char *text;
};

// A shift of 0.125 degrees is 7.5 minutes, so N47 30 becomes N47 37.5 or N47 22.5. A positive
// shift moves away from zero within the hemisphere and a negative one moves toward it. Past zero
// the letter flips: N0 3 minus 7.5 minutes gives S0 4.5. Whole minutes keep a trailing dot, as in
// "E7 39.".
const Shift kShifts[] = {
    {"N", 47, 30, 0.125, "N47 37.5"},
    {"N", 47, 30, -0.125, "N47 22.5"},
    {"N", 47, 57, 0.125, "N48 4.5"},     // minutes carried into the degrees
    {"N", 47, 3, -0.125, "N46 55.5"},
    {"E", 7, 31.5, 0.125, "E7 39."},
    {"N", 0, 3, -0.125, "S0 4.5"},       // across the equator
    {"W", 0, 0.25, -0.125, "E0 7.25"},
    {"S", 33, 0, 0.5, "S33 30."},
};

} // namespace

TEST(ExclusionDefaults, CornerTextsCarryTheirMinutes)
{
    for (const Shift &s : kShifts)
        EXPECT_EQ(ExclusionEditor::shiftedText(QString::fromLatin1(s.hemisphere), s.degrees, s.minutes, s.shift),
                  QString::fromLatin1(s.text))
            << s.text;
}

TEST_F(ExclusionEditorTest, DefaultsFillTheCornersFromTheReferencePoint)
{
    setSections([](SceneryDocument &d) {
        // Sets the reference latitude's minutes to 30 and the landscape cell to 0.25. The expected
        // latitude corners are then those of the first two kShifts rows, 0.125 degrees either side
        // of N47 30.
        d.reference().set(rows::reference::LATITUDE, 4, Cell(30.0));
        d.reference().set(rows::reference::LATITUDE, 6, Cell(0.0));
        d.scene().set(rows::scene::PAYSAGE, 3, Cell(0.25));
        // A non-numeric altitude makes the elevation default "0".
        d.scene().set(rows::scene::ALTITUDE, 1, Cell("high"));   // not a number
    });
    context.fsVersion = 3;
    const SectionsState before = SectionsState::of(doc());
    auto e = editor();
    EXPECT_TRUE(e->defaultsButton()->isDefault());
    QTest::mouseClick(e->defaultsButton(), Qt::LeftButton);
    EXPECT_EQ(edit(*e, QStringLiteral("txtExLat0"))->text(), QStringLiteral("N47 37.5"));
    EXPECT_EQ(edit(*e, QStringLiteral("txtExLat1"))->text(), QStringLiteral("N47 22.5"));
    EXPECT_EQ(edit(*e, QStringLiteral("txtExLong0"))->text(), QStringLiteral("E7 39."));
    EXPECT_EQ(edit(*e, QStringLiteral("txtExLong1"))->text(), QStringLiteral("E7 24."));
    // The four flatten corners, in the order north-east, north-west, south-west, south-east, built
    // from the two latitudes and the two longitudes.
    const char *const flatten[][2] = {{"N47 37.5", "E7 39."}, {"N47 37.5", "E7 24."},
                                      {"N47 22.5", "E7 24."}, {"N47 22.5", "E7 39."}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(edit(*e, QStringLiteral("txtLat%1").arg(i))->text(), QString::fromLatin1(flatten[i][0]));
        EXPECT_EQ(edit(*e, QStringLiteral("txtLong%1").arg(i))->text(), QString::fromLatin1(flatten[i][1]));
    }
    EXPECT_EQ(edit(*e, QStringLiteral("txtElevation"))->text(), QStringLiteral("0"));
    // Defaults fill fields only: the design keeps its cells, the altitude included.
    EXPECT_TRUE(SectionsState::of(doc()) == before);
    QTest::mouseClick(e->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(SectionsState::of(doc()) == before);
    EXPECT_EQ(doc().scene().text(rows::scene::ALTITUDE, 1), QStringLiteral("high"));
    EXPECT_EQ(session->undoStack().count(), steps);

    // OK writes the corners of the checked entries.
    auto again = editor();
    // A fresh dialog runs Defaults and then OK, so the written values are exactly the defaults
    // above, and one undo step is added.
    QTest::mouseClick(again->defaultsButton(), Qt::LeftButton);
    QTest::mouseClick(again->okButton(), Qt::LeftButton);
    EXPECT_EQ(again->result(), QDialog::Accepted);
    // exclLat1 holds the txtExLat0 box, and flatLong[3] holds the fourth corner's longitude.
    EXPECT_EQ(doc().fs2000.exclLat1, QStringLiteral("N47 37.5"));
    EXPECT_EQ(doc().fs2000.flatLong[3], QStringLiteral("E7 39."));
    EXPECT_EQ(doc().fs2000.flatElev, 0.0);
    EXPECT_EQ(session->undoStack().count(), steps + 1);
}

TEST_F(ExclusionEditorTest, TheElevationDefaultIsInFeet)
{
    context.fsVersion = 3;
    auto e = editor();
    // 263 m times 3.2808 is 862.8504 feet, shown with one decimal as "862.9".
    QTest::mouseClick(e->defaultsButton(), Qt::LeftButton);
    // The example's 263 m.
    EXPECT_EQ(edit(*e, QStringLiteral("txtElevation"))->text(), QString::number(263 * 3.2808, 'f', 1));
}

TEST_F(ExclusionEditorTest, BeforeFs2000TheEntriesAreOffAndCancelKeepsThem)
{
    // The example has both entries on, so the test can show the editor turning them off in its
    // boxes only.
    ASSERT_EQ(doc().fs2000.excludeFlag, 1);
    ASSERT_EQ(doc().fs2000.flattenFlag, 1);
    // Before FS2000 (fsVersion 2), the dialog opens on the legacy tab with both entries unchecked
    // and disabled.
    context.fsVersion = 2;
    const SectionsState before = SectionsState::of(doc());
    {
        auto e = editor();
        EXPECT_EQ(e->tabs()->currentIndex(), 0);
        EXPECT_FALSE(check(*e, "chkExcludeEntry")->isChecked());
        EXPECT_FALSE(check(*e, "chkExcludeEntry")->isEnabled());
        EXPECT_FALSE(check(*e, "chkFlattenEntry")->isEnabled());
        // Moving to the FS2000 tab raises exactly one warning message.
        e->tabs()->setCurrentIndex(1);
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_TRUE(sink.messages[0].text.startsWith(QStringLiteral("WARNING - These Options apply only to FS2000")));
        QTest::mouseClick(e->cancelButton(), Qt::LeftButton);
    }
    EXPECT_TRUE(SectionsState::of(doc()) == before);
    EXPECT_EQ(doc().fs2000.excludeFlag, 1);
    EXPECT_EQ(doc().fs2000.flattenFlag, 1);
    EXPECT_EQ(session->undoStack().count(), 0);
    EXPECT_FALSE(session->isModified());
}

TEST_F(ExclusionEditorTest, TheEntrySwitchesWaitForOk)
{
    // With fsVersion 3, the dialog opens on the FS2000 tab with the example's values, such as "N47
    // 31.00000" and elevation "263.0".
    context.fsVersion = 3;
    const SectionsState before = SectionsState::of(doc());
    {
        auto e = editor();
        EXPECT_EQ(e->tabs()->currentIndex(), 1);
        EXPECT_TRUE(check(*e, "chkExcludeEntry")->isChecked());
        EXPECT_EQ(edit(*e, QStringLiteral("txtExLat0"))->text(), QStringLiteral("N47 31.00000"));
        EXPECT_EQ(edit(*e, QStringLiteral("txtElevation"))->text(), QStringLiteral("263.0"));
        // Switching both entries off disables their fields, but the document stays as it was until
        // OK. Escape then rejects the dialog.
        check(*e, "chkExcludeEntry")->click();
        check(*e, "chkFlattenEntry")->click();
        EXPECT_FALSE(edit(*e, QStringLiteral("txtExLat0"))->isEnabled());
        EXPECT_TRUE(SectionsState::of(doc()) == before);
        QTest::keyClick(e.get(), Qt::Key_Escape);
    }
    EXPECT_TRUE(SectionsState::of(doc()) == before);

    // An untouched OK changes nothing.
    {
        auto e = editor();
        QTest::mouseClick(e->okButton(), Qt::LeftButton);
        EXPECT_EQ(e->result(), QDialog::Accepted);
    }
    EXPECT_TRUE(SectionsState::of(doc()) == before);
    EXPECT_EQ(session->undoStack().count(), 0);

    // The last dialog turns the exclude entry off, types into its disabled field and checks
    // chkExclAll. OK stores the flag 0 but neither the typed text nor exclAll, and leaves the
    // flatten entry on; one undo restores everything.
    auto e = editor();
    check(*e, "chkExcludeEntry")->click();
    edit(*e, QStringLiteral("txtExLat0"))->setText(QStringLiteral("N50 0."));   // disabled: not written
    check(*e, "chkExclAll")->setChecked(true);
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    EXPECT_EQ(doc().fs2000.excludeFlag, 0);
    EXPECT_EQ(doc().fs2000.exclLat1, QStringLiteral("N47 31.00000"));
    EXPECT_EQ(doc().fs2000.exclAll, 0);
    EXPECT_EQ(doc().fs2000.flattenFlag, 1);
    EXPECT_EQ(session->undoStack().count(), 1);
    session->undo();
    EXPECT_TRUE(SectionsState::of(doc()) == before);
}

TEST_F(ExclusionEditorTest, TheRectanglesSidesAreTestedAsStored)
{
    // Each case types a length with a unit index (0 metres, 1 feet, 2 kilometres, as the cases use
    // them) and a width in metres. A null message means OK is accepted, and `stored` is the length
    // cell expected.
    struct Case
    {
        const char *length;
        int unit;
        const char *width;
        const char *message;   // nullptr: accepted
        const char *stored;
    };
    const char kLength[] = "Length must be numeric, greater or equal than 100 m and less than 255 km.";
    const char kWidth[] = "Width must be numeric, greater or equal than 100 m and less than 255 km.";
    // The sides are tested on their stored integer part. 0.1 km becomes 0 and fails, while 400.7
    // feet becomes 400 feet, about 122 m, and passes. 255 km is accepted and 256 km is refused.
    const Case cases[] = {
        {"99", 0, "100", kLength, nullptr},
        {"abc", 0, "100", kLength, nullptr},
        {"0.1", 2, "100", kLength, nullptr},   // stored as 0 km
        {"256", 2, "100", kLength, nullptr},
        {"100", 0, "99.9", kWidth, nullptr},
        {"100", 0, "100", nullptr, "100"},
        {"400.7", 1, "100", nullptr, "400"},   // feet, written as the integer part
        {"255", 2, "100", nullptr, "255"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        sink.messages.clear();
        auto e = editor();
        ASSERT_TRUE(check(*e, "CheckExclusion")->isChecked());
        edit(*e, QStringLiteral("TextLongueur"))->setText(QString::fromLatin1(c.length));
        e->findChild<QComboBox *>(QStringLiteral("ComboLongueur"))->setCurrentIndex(c.unit);
        edit(*e, QStringLiteral("TextLargeur"))->setText(QString::fromLatin1(c.width));
        e->findChild<QComboBox *>(QStringLiteral("ComboLargeur"))->setCurrentIndex(0);
        QTest::mouseClick(e->okButton(), Qt::LeftButton);
        if (c.message) {
            EXPECT_TRUE(e->isVisible());
            ASSERT_EQ(sink.messages.size(), 1u);
            EXPECT_EQ(sink.messages[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(sink.messages[0].title, QStringLiteral("Veldrin"));
            QApplication::processEvents();
            // After a refusal, the focus goes to the field the message names.
            EXPECT_TRUE(edit(*e, QString::fromLatin1(c.message == kLength ? "TextLongueur" : "TextLargeur"))->hasFocus());
        } else {
            EXPECT_EQ(e->result(), QDialog::Accepted);
            EXPECT_EQ(exclusion(1), QString::fromLatin1(c.stored));
            EXPECT_EQ(exclusion(2), UnitWordOf(UnitSet::Any, c.unit));
            EXPECT_EQ(exclusion(3), QStringLiteral("100"));
            EXPECT_EQ(exclusion(5), QStringLiteral("3"));
        }
    }
}

TEST_F(ExclusionEditorTest, TheObjectBoxesAndTheSwitchWriteTheRectangle)
{
    {
        auto e = editor();
        // The example stores a 2 km length, with Visuel and Vor checked and Ndb not.
        EXPECT_EQ(edit(*e, QStringLiteral("TextLongueur"))->text(), QStringLiteral("2"));
        EXPECT_EQ(e->findChild<QComboBox *>(QStringLiteral("ComboLongueur"))->currentIndex(), 2);
        EXPECT_TRUE(check(*e, "CheckVisuel")->isChecked());
        EXPECT_TRUE(check(*e, "CheckVor")->isChecked());
        EXPECT_FALSE(check(*e, "CheckNdb")->isChecked());
        // Changing the object boxes rewrites column 5 on OK, from "3" to "9", as one undo step.
        check(*e, "CheckVor")->setChecked(false);
        check(*e, "CheckAtis")->setChecked(true);
        QTest::mouseClick(e->okButton(), Qt::LeftButton);
    }
    EXPECT_EQ(exclusion(5), QStringLiteral("9"));
    EXPECT_EQ(session->undoStack().count(), 1);

    auto e = editor();
    // Clicking CheckExclusion off blanks and disables the boxes and leaves the unit combo with no
    // selection. OK then clears columns 1 to 5 as a second undo step.
    check(*e, "CheckExclusion")->click();
    EXPECT_FALSE(edit(*e, QStringLiteral("TextLongueur"))->isEnabled());
    EXPECT_EQ(edit(*e, QStringLiteral("TextLongueur"))->text(), QString());
    EXPECT_EQ(e->findChild<QComboBox *>(QStringLiteral("ComboLongueur"))->currentIndex(), -1);
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(exclusion(c), QString()) << c;
    EXPECT_EQ(session->undoStack().count(), 2);
}

TEST_F(ExclusionEditorTest, CaptionsInBothLanguages)
{
    // The English dialog is opened for FS2000 and the French one before it, so both layouts are
    // captured. The title is the same in both languages.
    context.fsVersion = 3;
    {
        auto e = editor();
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Veldrin ") + VersionText() + QStringLiteral(" BGL exclusion"));
        testsupport::saveScreenshot(e.get(), QStringLiteral("exclusion-en"));
        QTest::keyClick(e.get(), Qt::Key_F1);
    }
    EXPECT_EQ(helpTopics, std::vector<int>{330});
    services.language = 1;
    context.fsVersion = 2;
    auto e = editor();
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Veldrin ") + VersionText() + QStringLiteral(" BGL exclusion"));
    EXPECT_EQ(e->findChild<QComboBox *>(QStringLiteral("ComboLargeur"))->itemText(3), QStringLiteral("Miles nautiques"));
    EXPECT_EQ(e->cancelButton()->text(), QStringLiteral("&Annuler"));
    testsupport::saveScreenshot(e.get(), QStringLiteral("exclusion-fr"));
}
