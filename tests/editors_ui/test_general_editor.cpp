// The general and scene section editor and its synthetic texture picker, on
// the example airfield: the refusals, the synthetic scenery, the magnetic
// variation questions, one undo step per OK and nothing on Cancel.

#include "GeneralEditor.h"

#include "DialogTestSupport.h"
#include "EditorFixture.h"
#include "GuiSupport.h"

#include "model/Version.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace veldrin;

namespace {

// Every test starts with `fsVersion` 2; the FS2000 tests set 3, and each test changes `context`
// before calling editor().
struct GeneralEditorTest : editortest::EditorFixture, ::testing::Test
{
    SectionContext context;

    GeneralEditorTest() { context.fsVersion = 2; }

    // Each call edits a new copy of the sections, with commit label "General". The editor is shown
    // because the focus and visibility checks need a visible window.
    std::unique_ptr<GeneralEditor> editor()
    {
        auto e = std::make_unique<GeneralEditor>(services, EditCopy::ofSections(doc()), context,
                                                 SessionCommit(*session, QStringLiteral("General")));
        e->show();
        return e;
    }
    // A missing control fails the test with its name and still returns null.
    static QLineEdit *edit(QWidget &e, const char *name)
    {
        auto *w = e.findChild<QLineEdit *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QRadioButton *option(QWidget &e, const char *name)
    {
        return e.findChild<QRadioButton *>(QString::fromLatin1(name));
    }
    // Column 1 unless another is asked for.
    QString scene(int row, int column = 1) { return doc().scene().text(row, column); }

    // A simulator folder whose magnetic grid gives `variation` at whole-degree
    // positions (latitude, longitude) and 0 elsewhere.
    QString simulatorWithGrid(std::initializer_list<std::tuple<int, int, int>> values)
    {
        // The returned folder is meant for `context.fsDirectory`; the grid file lies in its
        // Scenery subfolder.
        const QString folder = dir.filePath(QStringLiteral("fs"));
        QDir().mkpath(folder + QStringLiteral("/Scenery"));
        // All bytes start at zero, so any position not listed reads as a variation of 0.
        QByteArray grid(362 * 360 + 316 + 400, '\0');
        for (const auto &[lat, lon, variation] : values) {
            // Each longitude takes 362 bytes and each latitude 2 bytes within it, after 316 bytes.
            // Longitude is wrapped into 0..359, so -7 gives 353. For (48, 8): 362·8 + 2·48 + 316 =
            // 3308.
            const qint64 offset = 362LL * ((lon % 360 + 360) % 360) + 2LL * lat + 316;
            // The variation is stored negated, with 360 degrees scaled to 65536 and rounded: 1
            // gives -182 and -3 gives 546.
            const auto raw = qint16(std::lround(-variation * 65536.0 / 360.0));
            // The 16-bit value is written low byte first.
            grid[offset] = char(quint16(raw) & 0xff);
            grid[offset + 1] = char(quint16(raw) >> 8);
        }
        QFile file(folder + QStringLiteral("/Scenery/MAGDEC.BGL"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(grid);
        return folder;
    }

};

// One refused value: the field, what is typed (and its unit item), the message.
struct Refusal
{
    // Object name of the line edit that gets the text.
    const char *control;
    const char *text;
    int unit;   // -1: unchanged
    // Compared character for character, including trailing and doubled spaces.
    const char *message;
};

// These texts are kept byte for byte, with their trailing and doubled spaces, because the test
// compares them exactly.
const char kScale[] = "Scale value must be numeric, greater than 0 and less than 20 cm. ";
const char kRange[] = "Range value must be numeric,  greater or equal than 0 and less than 200 km.";
const char kCoverage[] =
    "Latitude coverage value must be numeric,  greater than 0 and less than 10 latitude degrees.";
const char kLatDegrees[] = "Degrees value must be numeric, greater or equal than 0 and less than 90. ";
const char kLonDegrees[] =
    "Degrees value must be numeric, greater or equal than 0 and less than 180 without decimal. ";
const char kWhole[] = "Degrees value must be integer. ";
const char kMinutes[] = "Minutes value must be numeric, greater or equal than 0 and less than 60. ";
const char kAltitude[] =
    "Altitude value must be numeric,  greater than 1000 m below sea level and less than 20000 meters.";

// Each value lies just outside a limit, is not a number, or is not whole. With a unit item chosen,
// the limit applies after conversion: 110 NM is over 200 km and 65700 ft is over 20000 m. A
// fractional degree gets the "integer" message rather than the range message.
const Refusal kRefusals[] = {
    {"TextGeneralEchelle", "0", -1, kScale},
    {"TextGeneralEchelle", "25", -1, kScale},
    {"TextGeneralEchelle", "abc", -1, kScale},
    {"TextGeneralRange", "201", 0, kRange},
    {"TextGeneralRange", "-1", 0, kRange},
    {"TextGeneralRange", "110", 1, kRange},   // nautical miles: 203.7 km
    {"TextSceneCoverage", "10.5", -1, kCoverage},
    {"TextSceneCoverage", "-0.1", -1, kCoverage},
    {"TextLatDeg", "90", -1, kLatDegrees},
    {"TextLatDeg", "47.5", -1, kWhole},
    {"TextLatMin", "60", -1, kMinutes},
    {"TextLatMin", "-0.5", -1, kMinutes},
    {"TextLonDeg", "180", -1, kLonDegrees},
    {"TextLonDeg", "7.25", -1, kWhole},
    {"TextLonMin", "61", -1, kMinutes},
    {"TextSceneNom", "   ", -1, "Name is mandatory."},
    {"TextSceneAltitude", "-1001", 0, kAltitude},
    {"TextSceneAltitude", "20001", 0, kAltitude},
    {"TextSceneAltitude", "65700", 1, kAltitude},   // feet: 20025 m
};

} // namespace

// Each refusal gets a fresh editor and an emptied sink, so exactly one message is expected each
// time.
TEST_F(GeneralEditorTest, EveryRefusalShowsItsMessageAndPutsTheFocusOnItsField)
{
    for (const Refusal &r : kRefusals) {
        SCOPED_TRACE(std::string(r.control) + " = " + r.text);
        sink.messages.clear();
        auto e = editor();
        edit(*e, r.control)->setText(QString::fromUtf8(r.text));
        if (r.unit >= 0) {
            // Only the range and the altitude have unit boxes, so the control's name picks which
            // one.
            const char *unitBox = QLatin1String(r.control) == QLatin1String("TextGeneralRange") ? "ComboGeneralRange"
                                                                                                   : "ComboSceneAltitude";
            e->findChild<QComboBox *>(QString::fromLatin1(unitBox))->setCurrentIndex(r.unit);
        }
        QTest::mouseClick(e->okButton(), Qt::LeftButton);
        EXPECT_TRUE(e->isVisible());
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, QString::fromUtf8(r.message));
        // Error title and icon for every refusal.
        EXPECT_EQ(sink.messages[0].title, ErrorTitle());
        EXPECT_EQ(sink.messages[0].icon, MessageIcon::Error);
        QApplication::processEvents();
        EXPECT_TRUE(edit(*e, r.control)->hasFocus());
        // A refusal commits nothing and leaves the session unmodified.
        EXPECT_EQ(session->undoStack().count(), 0);
        EXPECT_FALSE(session->isModified());
    }
}

TEST_F(GeneralEditorTest, TheEdgesThatPassAreWritten)
{
    auto e = editor();
    // 20 is accepted as a scale.
    edit(*e, "TextGeneralEchelle")->setText(QStringLiteral("20"));
    edit(*e, "TextLatDeg")->setText(QStringLiteral("47"));
    edit(*e, "TextLatMin")->setText(QStringLiteral("30.5"));
    edit(*e, "TextSceneAltitude")->setText(QStringLiteral("65000"));   // 19812 m
    // Feet is unit item 1, and 65000 ft is within the 20000 m limit.
    e->findChild<QComboBox *>(QStringLiteral("ComboSceneAltitude"))->setCurrentIndex(1);
    edit(*e, "TextGeneralRange")->setText(QStringLiteral("12.9"));
    edit(*e, "TextSceneCoverage")->setText(QString());   // empty: read as 0
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    // On failure, the first message in the sink is shown.
    ASSERT_EQ(e->result(), QDialog::Accepted) << (sink.messages.empty() ? "" : sink.messages[0].text.toStdString());
    EXPECT_EQ(doc().general().text(rows::general::ECHELLE, 1), QStringLiteral("20"));
    // The commit also updates the derived scale used elsewhere in the document.
    EXPECT_DOUBLE_EQ(doc().derived.scale, 20);
    // Latitude degrees go to column 2 and minutes to column 4; column 6 reads "0".
    EXPECT_EQ(doc().reference().text(rows::reference::LATITUDE, 2), QStringLiteral("47"));
    EXPECT_EQ(doc().reference().text(rows::reference::LATITUDE, 4), QStringLiteral("30.5"));
    EXPECT_EQ(doc().reference().text(rows::reference::LATITUDE, 6), QStringLiteral("0"));
    EXPECT_EQ(scene(rows::scene::ALTITUDE), QStringLiteral("65000"));
    EXPECT_EQ(scene(rows::scene::ALTITUDE, 2), QStringLiteral("FT"));
    // The range is written as its integer part.
    EXPECT_EQ(doc().general().text(rows::general::RANGE, 1), QStringLiteral("12"));
    // Column 3 of the synthetic-scenery row is expected to read "0" after the coverage field was
    // emptied.
    EXPECT_EQ(scene(rows::scene::PAYSAGE, 3), QStringLiteral("0"));
    // All these fields together make one step.
    EXPECT_EQ(session->undoStack().count(), 1);

    // An elevation of -1000 metres passes too.
    auto again = editor();
    // -1000 m, with metres as unit item 0, is the lowest altitude that passes.
    edit(*again, "TextSceneAltitude")->setText(QStringLiteral("-1000"));
    again->findChild<QComboBox *>(QStringLiteral("ComboSceneAltitude"))->setCurrentIndex(0);
    QTest::mouseClick(again->okButton(), Qt::LeftButton);
    EXPECT_EQ(again->result(), QDialog::Accepted);
    EXPECT_EQ(scene(rows::scene::ALTITUDE), QStringLiteral("-1000"));
}

TEST_F(GeneralEditorTest, OkIsOneUndoStepAndCancelChangesNothing)
{
    // Snapshot of every section, compared as a whole.
    const SectionsState before = SectionsState::of(doc());
    {
        auto e = editor();
        edit(*e, "TextGeneralAuteur")->setText(QStringLiteral("Somebody else"));
        edit(*e, "TextSceneNom")->setText(QStringLiteral("Other field"));
        e->findChild<QCheckBox *>(QStringLiteral("CheckGeneralCompatible"))->setChecked(true);
        // Escape rejects the dialog just as Cancel does.
        QTest::keyClick(e.get(), Qt::Key_Escape);
        EXPECT_EQ(e->result(), QDialog::Rejected);
    }
    EXPECT_TRUE(SectionsState::of(doc()) == before);
    EXPECT_EQ(session->undoStack().count(), 0);
    EXPECT_FALSE(session->isModified());

    // An untouched OK changes nothing and makes no step.
    {
        auto e = editor();
        // An OK with no edits is accepted but adds no step.
        QTest::mouseClick(e->okButton(), Qt::LeftButton);
        EXPECT_EQ(e->result(), QDialog::Accepted);
    }
    EXPECT_TRUE(SectionsState::of(doc()) == before);
    EXPECT_EQ(session->undoStack().count(), 0);

    auto e = editor();
    edit(*e, "TextGeneralAuteur")->setText(QStringLiteral("Somebody else"));
    edit(*e, "TextSceneNom")->setText(QStringLiteral("Other field"));
    e->findChild<QCheckBox *>(QStringLiteral("CheckGeneralCompatible"))->setChecked(true);
    e->findChild<QPlainTextEdit *>(QStringLiteral("TextGeneralComment"))->setPlainText(QStringLiteral("Two\nlines"));
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    EXPECT_EQ(e->result(), QDialog::Accepted);
    EXPECT_EQ(doc().general().text(rows::general::AUTEUR, 1), QStringLiteral("Somebody else"));
    // Checking "compatible" stores "EUROPE1" rather than a boolean.
    EXPECT_EQ(doc().general().text(rows::general::COMPATIBLE, 1), QStringLiteral("EUROPE1"));
    // The line break of the multi-line comment is kept.
    EXPECT_EQ(doc().general().text(rows::general::COMMENT1, 1), QStringLiteral("Two\nlines"));
    EXPECT_EQ(scene(rows::scene::NOM), QStringLiteral("Other field"));
    EXPECT_EQ(session->undoStack().count(), 1);
    session->undo();
    // One undo restores every section edited by the OK.
    EXPECT_TRUE(SectionsState::of(doc()) == before);
}

TEST_F(GeneralEditorTest, TheScaleLabelFollowsTheScale)
{
    auto e = editor();
    auto *label = e->findChild<QLabel *>(QStringLiteral("lblMapScale"));
    QLocale locale;
    // The expected text uses group separators in the current locale, as the label does.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    EXPECT_EQ(label->text(), QStringLiteral(" 1 : ") + locale.toString(10000));
    edit(*e, "TextGeneralEchelle")->selectAll();
    // Typed key by key with a comma; the label follows each change, and "2,5" shows 25000, so the
    // comma is read as the decimal point.
    QTest::keyClicks(edit(*e, "TextGeneralEchelle"), QStringLiteral("2,5"));
    EXPECT_EQ(label->text(), QStringLiteral(" 1 : ") + locale.toString(25000));
    // OK is the default button.
    EXPECT_TRUE(e->okButton()->isDefault());
}

TEST_F(GeneralEditorTest, Fs2000ShowsNoSyntheticSceneryAndThreeByThreeWritesFarm)
{
    // Stored code "82" before the editor opens; with version 3 the editor still opens on "No" and
    // shows "none".
    setSections([](SceneryDocument &d) { d.scene().set(rows::scene::PAYSAGE, 1, Cell("82")); });
    context.fsVersion = 3;
    auto e = editor();
    EXPECT_TRUE(option(*e, "OptionSynthNo")->isChecked());
    EXPECT_EQ(edit(*e, "TextSynthType")->text(), QStringLiteral("none"));
    // The picker button stays disabled while "No" is chosen, and the layer field is enabled.
    EXPECT_FALSE(e->findChild<QPushButton *>(QStringLiteral("Command4"))->isEnabled());
    EXPECT_TRUE(edit(*e, "txtLayer")->isEnabled());
    option(*e, "OptionSynth3")->click();
    // The 3 option preselects the farm texture and enables the picker.
    EXPECT_EQ(edit(*e, "TextSynthType")->text(), QStringLiteral("80 - farm.r8"));
    EXPECT_TRUE(e->findChild<QPushButton *>(QStringLiteral("Command4"))->isEnabled());
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    EXPECT_EQ(e->result(), QDialog::Accepted);
    // That choice writes code "80" in column 1 and "3" in column 2.
    EXPECT_EQ(scene(rows::scene::PAYSAGE, 1), QStringLiteral("80"));
    EXPECT_EQ(scene(rows::scene::PAYSAGE, 2), QStringLiteral("3"));
    // `steps` is the fixture's baseline, taken after setSections().
    EXPECT_EQ(session->undoStack().count(), steps + 1);
}

TEST_F(GeneralEditorTest, AnUntouchedOkKeepsTheStoredSyntheticCode)
{
    // An unknown code and FS2000's "No" shown at opening alike.
    for (int version : {2, 3}) {
        SCOPED_TRACE(version);
        setSections([](SceneryDocument &d) {
            d.scene().set(rows::scene::PAYSAGE, 1, Cell("ZZ"));
            d.scene().set(rows::scene::PAYSAGE, 2, Cell("3"));
        });
        context.fsVersion = version;
        auto e = editor();
        // Version 2 shows " ? " for an unknown code, while version 3 shows "none".
        EXPECT_EQ(edit(*e, "TextSynthType")->text(), version == 2 ? QStringLiteral(" ? ") : QStringLiteral("none"));
        QTest::mouseClick(e->okButton(), Qt::LeftButton);
        EXPECT_EQ(e->result(), QDialog::Accepted);
        // Untouched, the stored code and column 2 stay as they were, and no step is added.
        EXPECT_EQ(scene(rows::scene::PAYSAGE, 1), QStringLiteral("ZZ"));
        EXPECT_EQ(scene(rows::scene::PAYSAGE, 2), QStringLiteral("3"));
        EXPECT_EQ(session->undoStack().count(), steps);
    }
    // Choosing "No" writes it.
    auto e = editor();
    // Clicking "No" explicitly writes "NO" and leaves column 2 unchanged. The loop left
    // `fsVersion` at 3.
    option(*e, "OptionSynthNo")->click();
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    EXPECT_EQ(scene(rows::scene::PAYSAGE, 1), QStringLiteral("NO"));
    EXPECT_EQ(scene(rows::scene::PAYSAGE, 2), QStringLiteral("3"));
}

TEST_F(GeneralEditorTest, ThePickersChoiceWaitsForOk)
{
    const SectionsState before = SectionsState::of(doc());
    // Registers the modal callback, then clicks the picker button Command4, which opens the picker
    // modally. `shown` proves the picker did appear.
    auto pick = [&](GeneralEditor &e, const char *code, bool confirm) {
        bool shown = false;
        testsupport::whenModalOpens([&](QWidget *w) {
            auto *picker = qobject_cast<SyntheticTexturePicker *>(w);
            ASSERT_NE(picker, nullptr);
            shown = true;
            // It opens on the code the editor holds.
            EXPECT_TRUE(picker->option(e.syntheticCode())->isChecked());
            EXPECT_TRUE(picker->okButton()->isDefault());
            picker->option(QString::fromLatin1(code))->click();
            // The picker's Cancel leaves the editor's code unchanged, and its OK only updates the
            // editor.
            QTest::mouseClick(confirm ? picker->okButton() : picker->cancelButton(), Qt::LeftButton);
        });
        QTest::mouseClick(e.findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
        EXPECT_TRUE(shown);
    };
    {
        auto e = editor();
        pick(*e, "00", false);
        // The example's code is still shown after a cancelled pick.
        EXPECT_EQ(edit(*e, "TextSynthType")->text(), QStringLiteral("80 - farm.r8"));
        pick(*e, "00", true);
        EXPECT_EQ(edit(*e, "TextSynthType")->text(), QStringLiteral("00 - water.r8"));
        // Nothing reaches the design before OK, and Cancel drops it.
        EXPECT_TRUE(SectionsState::of(doc()) == before);
        // Cancelling the editor discards the code chosen in the picker.
        QTest::mouseClick(e->cancelButton(), Qt::LeftButton);
    }
    EXPECT_TRUE(SectionsState::of(doc()) == before);
    EXPECT_EQ(session->undoStack().count(), 0);
    EXPECT_FALSE(session->isModified());

    auto e = editor();
    pick(*e, "0000", true);
    EXPECT_EQ(edit(*e, "TextSynthType")->text(), QStringLiteral("0000 - transparent"));
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    EXPECT_EQ(scene(rows::scene::PAYSAGE, 1), QStringLiteral("0000"));
    // The four-character code also changes column 2, from 3 to 5.
    EXPECT_EQ(scene(rows::scene::PAYSAGE, 2), QStringLiteral("5"));
    EXPECT_EQ(session->undoStack().count(), 1);
}

TEST_F(GeneralEditorTest, AFunnyVariationIsAskedAbout)
{
    // The prompter answers Cancel to the question about the unusual variation.
    prompter.answers = {Answer::Cancel};
    auto e = editor();
    edit(*e, "TextSceneCormag")->setText(QStringLiteral("95"));
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    // Cancel keeps the dialog open, moves the focus to the variation field and commits nothing.
    EXPECT_TRUE(e->isVisible());
    ASSERT_EQ(prompter.questions.size(), 1u);
    EXPECT_EQ(prompter.questions[0].text, QStringLiteral("WARNING - Funny Magnetic Declination of: 95. Press OK to Continue"));
    QApplication::processEvents();
    EXPECT_TRUE(edit(*e, "TextSceneCormag")->hasFocus());
    EXPECT_EQ(session->undoStack().count(), 0);

    prompter.answers = {Answer::Ok};
    // With Ok as the answer, the same value is accepted, stored, and copied to the derived
    // variation.
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    EXPECT_EQ(e->result(), QDialog::Accepted);
    EXPECT_EQ(scene(rows::scene::CORMAG), QStringLiteral("95"));
    EXPECT_DOUBLE_EQ(doc().derived.magneticVariation, 95);
}

TEST_F(GeneralEditorTest, TheSimulatorsVariationIsTakenAtTheNewReferencePoint)
{
    // The example lies at N47 E7 (rounded): 1 there, -3 at N10 E7.
    context.fsDirectory = simulatorWithGrid({{48, 8, 1}, {10, 8, -3}});
    // The label shows the grid's value at the stored reference point.
    auto e = editor();
    EXPECT_EQ(e->findChild<QLabel *>(QStringLiteral("lblFSMagDec"))->text(),
              QStringLiteral("Magnetic Declination in FS is:  1 (East is Negative)"));
    // The label updates as the reference is edited, before any OK.
    edit(*e, "TextLatDeg")->setText(QStringLiteral("10"));
    edit(*e, "TextLatMin")->setText(QStringLiteral("0"));
    EXPECT_EQ(e->findChild<QLabel *>(QStringLiteral("lblFSMagDec"))->text(),
              QStringLiteral("Magnetic Declination in FS is: -3 (East is Negative)"));
    // Typed as the grid has it at the new point: no question.
    edit(*e, "TextSceneCormag")->setText(QStringLiteral("-3"));
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    EXPECT_EQ(e->result(), QDialog::Accepted);
    EXPECT_TRUE(prompter.questions.empty());

    // Another value is asked about; Yes takes the grid's value there.
    auto again = editor();
    edit(*again, "TextSceneCormag")->setText(QStringLiteral("2.5"));
    prompter.answers = {Answer::Yes};
    // Yes to the question replaces the typed 2.5 with the grid's value.
    QTest::mouseClick(again->okButton(), Qt::LeftButton);
    ASSERT_EQ(prompter.questions.size(), 1u);
    EXPECT_EQ(prompter.questions[0].title, QStringLiteral("Veldrin v2.60 Warning Message"));
    EXPECT_EQ(prompter.questions[0].text,
              QStringLiteral("WARNING - The entered Magnetic Variation is not the same as Flight Simulator Magnetic "
                             "Variation for this location.\r\nMake these values the same?"));
    EXPECT_EQ(scene(rows::scene::CORMAG), QStringLiteral("-3"));
}

TEST_F(GeneralEditorTest, WithoutAMagneticGridNoQuestionIsAsked)
{
    // This folder does not exist, so there is no grid to compare with.
    context.fsDirectory = dir.filePath(QStringLiteral("no-simulator"));
    auto e = editor();
    // The label says the value is not known, and any variation passes without a question.
    EXPECT_TRUE(e->findChild<QLabel *>(QStringLiteral("lblFSMagDec"))->text().contains(QStringLiteral("not known")));
    edit(*e, "TextSceneCormag")->setText(QStringLiteral("4"));
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    EXPECT_EQ(e->result(), QDialog::Accepted);
    EXPECT_TRUE(prompter.questions.empty());
    EXPECT_EQ(scene(rows::scene::CORMAG), QStringLiteral("4"));
}

TEST_F(GeneralEditorTest, TheOpenerNamesTheSceneryInTheCaption)
{
    // OpenGeneralEditor runs the editor modally, so the callback is set first; it renames the
    // scene and clicks OK.
    testsupport::whenModalOpens([](QWidget *w) {
        auto *e = qobject_cast<GeneralEditor *>(w);
        ASSERT_NE(e, nullptr);
        e->findChild<QLineEdit *>(QStringLiteral("TextSceneNom"))->setText(QStringLiteral("Renamed field"));
        QTest::mouseClick(e->okButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(OpenGeneralEditor(services, *session, nullptr));
    // The window title carries the scene name between " - " separators.
    EXPECT_TRUE(session->windowTitle().contains(QStringLiteral(" - Renamed field - ")));
    EXPECT_EQ(session->undoStack().count(), 1);
    // Undo and redo take the caption along with the name.
    session->undo();
    EXPECT_FALSE(session->windowTitle().contains(QStringLiteral("Renamed field")));
    session->redo();
    EXPECT_TRUE(session->windowTitle().contains(QStringLiteral(" - Renamed field - ")));
}

TEST_F(GeneralEditorTest, CaptionsInBothLanguagesAndHelp)
{
    {
        auto e = editor();
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Veldrin ") + VersionText() + QStringLiteral(" Section General"));
        e->resize(e->sizeHint());
        testsupport::saveScreenshot(e.get(), QStringLiteral("general-en"));
        // F1 on the editor records 310. The handler is then set up before chooseTexture(), which
        // blocks while the picker is open; F1 inside the picker records 315.
        QTest::keyClick(e.get(), Qt::Key_F1);
        testsupport::whenModalOpens([](QWidget *w) {
            ASSERT_NE(w, nullptr);
            testsupport::saveScreenshot(w, QStringLiteral("general-synth-en"));
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Synthetic scenery type"));
            QTest::keyClick(w, Qt::Key_F1);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        e->chooseTexture();
    }
    // Both topics, in the order the keys were pressed.
    EXPECT_EQ(helpTopics, (std::vector<int>{310, 315}));

    services.language = 1;
    auto e = editor();
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Veldrin ") + VersionText() + QStringLiteral(" Section Général"));
    EXPECT_EQ(e->cancelButton()->text(), QStringLiteral("&Annuler"));
    EXPECT_EQ(option(*e, "OptionSynthNo")->text(), QStringLiteral("Non"));
    EXPECT_EQ(e->findChild<QPushButton *>(QStringLiteral("Command4"))->text(), QStringLiteral("C&hoisir"));
    // The altitude unit's item 1 is feet.
    EXPECT_EQ(e->findChild<QComboBox *>(QStringLiteral("ComboSceneAltitude"))->itemText(1), QStringLiteral("Pieds"));
    testsupport::saveScreenshot(e.get(), QStringLiteral("general-fr"));
    testsupport::whenModalOpens([](QWidget *w) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Type de paysage synthétique"));
        testsupport::saveScreenshot(w, QStringLiteral("general-synth-fr"));
        QTest::keyClick(w, Qt::Key_Escape);
    });
    e->chooseTexture();
}

TEST_F(GeneralEditorTest, TheLayerComesFromTheSceneryDatabaseWithFs2000)
{
    const QString folder = dir.filePath(QStringLiteral("fs2000"));
    QDir().mkpath(folder);
    QFile cfg(folder + QStringLiteral("/Scenery.cfg"));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    // Two areas, with layers 1 and 12; the second title is the example's scene name, so that name
    // is registered at layer 12.
    cfg.write("[Area.001]\r\nTitle=Default Terrain\r\nLayer=1\r\n\r\n"
              "[Area.012]\r\nTitle=Veldrin Example Field\r\nLayer=12\r\n");
    cfg.close();
    context.fsVersion = 3;
    context.fsDirectory = folder;
    const int layerBefore = doc().fs2000.layer;
    auto e = editor();
    // Both calls make the editor the active window, since Qt only delivers focus changes to
    // widgets in the active window, and the layer checks run on those focus changes.
    e->activateWindow();
    QApplication::setActiveWindow(e.get());
    QLineEdit *layer = edit(*e, "txtLayer");
    QLineEdit *name = edit(*e, "TextSceneNom");
    // Text is loaded into the field before the focus is given to it, so the check runs on the
    // focus change below.
    LoadText(layer, QStringLiteral("0"));

    // A layer of 0 becomes the registered layer of the name.
    layer->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].title, QStringLiteral("Veldrin Information"));
    EXPECT_TRUE(sink.messages[0].text.startsWith(QStringLiteral("Scenery Name found in scenery database")));
    EXPECT_EQ(layer->text(), QStringLiteral("12"));

    // Another layer typed for a registered name is put back.
    layer->setText(QStringLiteral("40"));
    // Leaving the layer field with a layer other than the registered one gives an error and puts
    // 12 back.
    name->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[1].text, QStringLiteral("ERROR - This Scenery Name is already in use in your scenery "
                                                    "database as layer  12.  Pick another name."));
    EXPECT_EQ(layer->text(), QStringLiteral("12"));

    // A new name takes the highest layer + 1.
    name->setText(QStringLiteral("Brand new"));
    LoadText(layer, QStringLiteral("0"));
    // For a name not in the file, the layer becomes the highest registered layer plus 1: 12 + 1 =
    // 13.
    layer->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(sink.messages.size(), 3u);
    EXPECT_EQ(sink.messages[2].text, QStringLiteral("Scenery not found in scenery database, adding new layer"));
    EXPECT_EQ(layer->text(), QStringLiteral("13"));

    // Nothing of it reaches the design before OK.
    EXPECT_EQ(doc().fs2000.layer, layerBefore);
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    EXPECT_EQ(doc().fs2000.layer, 13);
    EXPECT_EQ(scene(rows::scene::NOM), QStringLiteral("Brand new"));
}
