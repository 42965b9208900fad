// The editor base through a small editor declared as a table: an NDB's
// frequency, range with its unit, identifier, visibility and comment.

#include "EditorDialog.h"

#include "ColourBox.h"
#include "PaletteDialog.h"

#include "DialogTestSupport.h"
#include "GuiSupport.h"
#include "EditorFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace veldrin;
using namespace sessiontest;

namespace {

// Each entry ties a control, found by its object name, to a row of the NDB table and gives its
// checks. The range entry has `integer` set, so 40.7 typed is stored as "40" (first test), and
// with `unitColumn` 2 the chosen unit goes to column 2 of the same row. The identifier is
// mandatory, and the comment only has a typing limit.
const FieldEntry kNdbFields[] = {
    {.control = "TextFrequence", .row = rows::ndb::FREQUENCE, .kind = FieldKind::Number, .typingLimit = 6,
     .minimum = 200, .maximum = 1699.9, .message = "Frequency must be numeric, from 200 to 1699.9 Khz."},
    {.control = "TextRange", .row = rows::ndb::PORTEE, .kind = FieldKind::Number, .typingLimit = 4,
     .integer = true, .minimum = 1000, .maximum = 255000, .units = UnitSet::Any, .unitColumn = 2,
     .message = "Range must be numeric, greater or equal than 1 km and less than 255 km."},
    {.control = "TextNom1", .row = rows::ndb::NOM, .typingLimit = 5, .mandatory = true,
     .message = "Ndb ID is mandatory."},
    {.control = "CheckVisible", .row = rows::ndb::VISIBLE, .kind = FieldKind::Check},
    {.control = "TextComment", .row = rows::ndb::COMMENT, .typingLimit = 80},
};

// Builds one widget for each table entry, named exactly as the entry's `.control`, then hands the
// table to the base. A renamed widget would no longer match its entry.
class NdbTestEditor final : public EditorDialog
{
public:
    // The 810 passed to the base is the help topic: the French test presses F1 and expects exactly
    // {810} to be recorded.
    NdbTestEditor(const DialogServices &services, EditCopy copy, Commit commit)
        : EditorDialog(services, 810, std::move(copy), std::move(commit))
    {
        // The title carries the number of the edited object, taken from the copy the editor works
        // on.
        setWindowTitle(QStringLiteral("NDB %1").arg(this->copy().number()));
        auto *form = new QFormLayout(this);
        // Names the widget before adding it, so the base and the tests can find it by that name;
        // returns it for callers that want it.
        auto add = [&](const char *name, const QString &label, QWidget *w) {
            w->setObjectName(QString::fromLatin1(name));
            form->addRow(label, w);
            return w;
        };
        add("TextFrequence", QStringLiteral("Frequency :"), new QLineEdit(this));
        // The range value and its unit share one form row, so they sit in their own container
        // instead of going through `add`.
        auto *range = new QWidget(this);
        auto *rangeRow = new QHBoxLayout(range);
        // Zero margins keep the container's inner row in line with the plain line edits above and
        // below.
        rangeRow->setContentsMargins(0, 0, 0, 0);
        auto *rangeText = new QLineEdit(range);
        rangeText->setObjectName(QStringLiteral("TextRange"));
        // Left empty here: the French test finds "Kilomètres" at index 2 after construction, so
        // the items come from the base, not from this constructor.
        auto *unit = new QComboBox(range);
        // The tests look the unit box up by this name, so it must keep the ".unit" suffix on the
        // range control's name.
        unit->setObjectName(QStringLiteral("TextRange.unit"));
        rangeRow->addWidget(rangeText);
        rangeRow->addWidget(unit);
        form->addRow(QStringLiteral("Range :"), range);
        add("TextNom1", QStringLiteral("ID :"), new QLineEdit(this));
        add("CheckVisible", QStringLiteral("Visible :"), new QCheckBox(this));
        add("TextComment", QStringLiteral("Comment"), new QLineEdit(this));
        // The OK and Cancel buttons the tests reach through okButton() and cancelButton().
        form->addRow(makeButtons());
        // Called last, once every named control exists, because the table refers to the controls
        // by name.
        bindTable(kNdbFields);
    }
};

// `doc()`, `session`, `services`, `sink`, `prompter` and `helpTopics` come from EditorFixture.
struct EditorDialogTest : editortest::EditorFixture, ::testing::Test
{
    // The last NDB (a new one when the design has none).
    int anNdb()
    {
        // Creates an NDB only when the design has none, as one change, then marks the stack clean
        // so isModified() starts out false.
        if (doc().count(ObjectKind::Ndb) == 0) {
            session->beginChange(ChangeScope::table(ObjectKind::Ndb));
            const int n = doc().appendObject(ObjectKind::Ndb);
            WriteCreationDefaults(doc().object(ObjectKind::Ndb, n)->rows, KindTableOf(ObjectKind::Ndb).rows);
            session->endChange();
            session->undoStack().setClean();
        }
        // NDB numbers start at 1, so the count is also the number of the last NDB.
        return doc().count(ObjectKind::Ndb);
    }
    // Each call gives a fresh editor on a new copy of NDB `n`; its commit goes through the session
    // under the label "NDB".
    std::unique_ptr<NdbTestEditor> editor(int n)
    {
        return std::make_unique<NdbTestEditor>(services, EditCopy::ofObject(doc(), ObjectKind::Ndb, n),
                                               SessionCommit(*session, QStringLiteral("NDB")));
    }
    // Returns null when no line edit has that name.
    QLineEdit *edit(NdbTestEditor &e, const char *name) { return e.findChild<QLineEdit *>(QString::fromLatin1(name)); }
    // Column 1 holds the value; for the range, column 2 holds the unit.
    QString cell(int n, int row, int column = 1) { return doc().cell(ObjectKind::Ndb, n, row, column).text(); }
};

} // namespace

// The Cancel half sits in its own block, so that editor is gone before the document is compared
// with the snapshot.
TEST_F(EditorDialogTest, OkIsOneUndoStepAndCancelChangesNothing)
{
    const int n = anNdb();
    // A copy of the object taken before any editing, compared later with sameContent().
    const DesignObject before = *doc().object(ObjectKind::Ndb, n);
    {
        auto e = editor(n);
        e->show();
        testsupport::saveScreenshot(e.get(), QStringLiteral("editor-base-en"));
        edit(*e, "TextFrequence")->setText(QStringLiteral("385"));
        edit(*e, "TextNom1")->setText(QStringLiteral("XYZ"));
        // The typed frequency and identifier must not reach the document when Cancel is clicked.
        QTest::mouseClick(e->cancelButton(), Qt::LeftButton);
        EXPECT_EQ(e->result(), QDialog::Rejected);
    }
    EXPECT_TRUE(doc().object(ObjectKind::Ndb, n)->sameContent(before));
    EXPECT_FALSE(session->isModified());

    auto e = editor(n);
    e->show();
    edit(*e, "TextFrequence")->setText(QStringLiteral("385"));
    edit(*e, "TextRange")->setText(QStringLiteral("40.7"));
    // Unit item 3 is stored as "NM" in column 2, as the checks below show.
    e->findChild<QComboBox *>(QStringLiteral("TextRange.unit"))->setCurrentIndex(3);
    edit(*e, "TextNom1")->setText(QStringLiteral("XYZ"));
    e->findChild<QCheckBox *>(QStringLiteral("CheckVisible"))->setChecked(false);
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    EXPECT_EQ(e->result(), QDialog::Accepted);
    EXPECT_EQ(cell(n, rows::ndb::FREQUENCE), QStringLiteral("385"));
    // 40.7 becomes "40" because the range entry is marked integer.
    EXPECT_EQ(cell(n, rows::ndb::PORTEE), QStringLiteral("40"));
    EXPECT_EQ(cell(n, rows::ndb::PORTEE, 2), QStringLiteral("NM"));
    EXPECT_EQ(cell(n, rows::ndb::NOM), QStringLiteral("XYZ"));
    EXPECT_EQ(cell(n, rows::ndb::VISIBLE), QStringLiteral("N"));
    EXPECT_TRUE(session->isModified());
    // Four changed fields, yet a single undo step.
    EXPECT_EQ(session->undoStack().count(), 1);

    // Undoing that one step restores the snapshot and the clean state together.
    session->undo();
    EXPECT_TRUE(doc().object(ObjectKind::Ndb, n)->sameContent(before));
    EXPECT_FALSE(session->isModified());
}

// With km chosen, 0.1 is outside the "1 km to 255 km" range named in the message, so OK is
// refused.
TEST_F(EditorDialogTest, RefusesTheStoredValueNotTheTypedOne)
{
    const int n = anNdb();
    auto e = editor(n);
    e->show();
    edit(*e, "TextFrequence")->setText(QStringLiteral("385"));
    edit(*e, "TextNom1")->setText(QStringLiteral("XYZ"));
    edit(*e, "TextRange")->setText(QStringLiteral("0.1"));
    e->findChild<QComboBox *>(QStringLiteral("TextRange.unit"))->setCurrentIndex(2);   // km
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    // A refusal keeps the dialog open.
    EXPECT_TRUE(e->isVisible());
    // Exactly one message: checking stops at the first refused field.
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text,
              QStringLiteral("Range must be numeric, greater or equal than 1 km and less than 255 km."));
    EXPECT_TRUE(sink.messages[0].title.endsWith(QStringLiteral(" Error")));
    // Lets queued events run before checking that the refused field now has the focus.
    QApplication::processEvents();
    EXPECT_TRUE(edit(*e, "TextRange")->hasFocus());
    // No commit happened, so no step exists.
    EXPECT_EQ(session->undoStack().count(), 0);

    // Blanks only in a mandatory field.
    edit(*e, "TextRange")->setText(QStringLiteral("20"));
    // A field holding only spaces counts as empty for the mandatory check. The range was set back
    // to a valid 20 first, so the identifier is the only failing field.
    edit(*e, "TextNom1")->setText(QStringLiteral("   "));
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    // `back()` because the sink still holds the earlier range message.
    EXPECT_EQ(sink.messages.back().text, QStringLiteral("Ndb ID is mandatory."));
    EXPECT_TRUE(e->isVisible());
}

// The 100-character comment is longer than the entry's typing limit of 80, yet loading and an
// untouched OK keep it whole.
TEST_F(EditorDialogTest, ALongLoadedCommentSurvivesAnUntouchedOk)
{
    const int n = anNdb();
    const QString longComment(100, QLatin1Char('c'));
    // The required fields are given valid values (frequency within 200–1699.9, an identifier, a
    // range of 20 KM) so that OK is not refused.
    session->beginChange(ChangeScope::object(ObjectKind::Ndb, n));
    doc().setCell(ObjectKind::Ndb, n, rows::ndb::COMMENT, 1, Cell(longComment));
    doc().setCell(ObjectKind::Ndb, n, rows::ndb::FREQUENCE, 1, Cell(QStringLiteral("385")));
    doc().setCell(ObjectKind::Ndb, n, rows::ndb::NOM, 1, Cell(QStringLiteral("ABC")));
    doc().setCell(ObjectKind::Ndb, n, rows::ndb::PORTEE, 1, Cell(QStringLiteral("20")));
    doc().setCell(ObjectKind::Ndb, n, rows::ndb::PORTEE, 2, Cell(QStringLiteral("KM")));
    session->endChange();
    // Step count after setting up, so the check below sees only what the editor adds.
    const int steps = session->undoStack().count();

    auto e = editor(n);
    e->show();
    EXPECT_EQ(edit(*e, "TextComment")->text(), longComment);
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    EXPECT_EQ(e->result(), QDialog::Accepted);
    EXPECT_EQ(cell(n, rows::ndb::COMMENT), longComment);
    // Nothing changed, so no step was added.
    EXPECT_EQ(session->undoStack().count(), steps);
}

// Creation runs through the map's popup command, which calls the session's `editorOpener` with the
// new object. The first opener answers the editor with Escape.
TEST_F(EditorDialogTest, CancellingACreatedObjectRemovesIt)
{
    int opened = 0;
    session->editorOpener = [&](ObjectKind kind, int n) {
        ++opened;
        EXPECT_EQ(kind, ObjectKind::Ndb);
        auto e = editor(n);
        // Registered before exec(), because exec() blocks; the callback runs once the modal dialog
        // appears.
        testsupport::whenModalOpens([](QWidget *w) {
            ASSERT_NE(w, nullptr);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        // The opener's return value tells the session whether the editor was accepted.
        return e->exec() == QDialog::Accepted;
    };
    const int before = doc().count(ObjectKind::Ndb);
    MapView &map = session->map();
    // A right press and release at the same point, then the popup's create-NDB command, as a user
    // would do it.
    map.mousePress({RightButton, NoModifier, QPointF(300, 300)});
    map.mouseRelease({RightButton, NoModifier, QPointF(300, 300)});
    map.runPopupCommand(PopupCommand::CreateNdb);
    EXPECT_EQ(opened, 1);
    // On Cancel the created NDB is removed, the selection is cleared and no step is left.
    EXPECT_EQ(doc().count(ObjectKind::Ndb), before);
    EXPECT_FALSE(doc().selection.any);
    EXPECT_FALSE(session->isModified());
    EXPECT_EQ(session->undoStack().count(), 0);

    // Confirmed with OK: the creation and the editor's values are one step.
    session->editorOpener = [&](ObjectKind, int n) {
        auto e = editor(n);
        testsupport::whenModalOpens([](QWidget *w) {
            auto *e = static_cast<EditorDialog *>(w);
            // control() returns a plain widget found by name, so it is cast to the line edit the
            // constructor made.
            static_cast<QLineEdit *>(e->control("TextFrequence"))->setText(QStringLiteral("300"));
            static_cast<QLineEdit *>(e->control("TextNom1"))->setText(QStringLiteral("NEW"));
            static_cast<QLineEdit *>(e->control("TextRange"))->setText(QStringLiteral("30"));
            QTest::mouseClick(e->okButton(), Qt::LeftButton);
        });
        return e->exec() == QDialog::Accepted;
    };
    map.mousePress({RightButton, NoModifier, QPointF(300, 300)});
    map.mouseRelease({RightButton, NoModifier, QPointF(300, 300)});
    map.runPopupCommand(PopupCommand::CreateNdb);
    // The new NDB is appended, so its number is `before + 1`.
    ASSERT_EQ(doc().count(ObjectKind::Ndb), before + 1);
    EXPECT_EQ(cell(before + 1, rows::ndb::NOM), QStringLiteral("NEW"));
    // The creation and the editor's values make up one step, so one undo removes the NDB.
    EXPECT_EQ(session->undoStack().count(), 1);
    session->undo();
    EXPECT_EQ(doc().count(ObjectKind::Ndb), before);
}

TEST_F(EditorDialogTest, FrenchCaptionsAndHelp)
{
    // Language 1 switches the captions to French.
    services.language = 1;
    auto e = editor(anNdb());
    e->show();
    EXPECT_EQ(e->cancelButton()->text(), QStringLiteral("&Annuler"));
    EXPECT_EQ(e->findChild<QComboBox *>(QStringLiteral("TextRange.unit"))->itemText(2), QStringLiteral("Kilomètres"));
    testsupport::saveScreenshot(e.get(), QStringLiteral("editor-base-fr"));
    // F1 records the topic given to the base constructor.
    QTest::keyClick(e.get(), Qt::Key_F1);
    EXPECT_EQ(helpTopics, std::vector<int>{810});
}

// The colour cells are loaded with codes that a colour box keeps as they are until a colour is
// picked.
TEST_F(EditorDialogTest, AColourBoxFieldKeepsAnUnreadableCodeUntilAColourIsPicked)
{
    session->beginChange(ChangeScope::table(ObjectKind::Dyn));
    const int n = doc().appendObject(ObjectKind::Dyn);
    WriteCreationDefaults(doc().object(ObjectKind::Dyn, n)->rows, KindTableOf(ObjectKind::Dyn).rows);
    doc().setCell(ObjectKind::Dyn, n, rows::dyn::COULEUR, 1, Cell(QStringLiteral("1FF")));
    doc().setCell(ObjectKind::Dyn, n, rows::dyn::COULEUR, 2, Cell(QStringLiteral("0F")));
    session->endChange();
    // Entries with only a row and a column; column 1 and column 2 of the same row go to two
    // separate boxes.
    static const FieldEntry fields[] = {
        {.control = "TextCouleur1", .row = rows::dyn::COULEUR, .column = 1},
        {.control = "TextCouleur2", .row = rows::dyn::COULEUR, .column = 2},
    };
    // Builds an EditorDialog without a subclass, adding two ColourBox controls by hand, and
    // commits with commitEdits() instead of the OK button.
    auto run = [&](bool pick) {
        EditorDialog e(services, 770, EditCopy::ofObject(doc(), ObjectKind::Dyn, n), SessionCommit(*session));
        auto *layout = new QHBoxLayout(&e);
        for (const char *name : {"TextCouleur1", "TextCouleur2"}) {
            auto *box = new ColourBox(services, 3, &e);
            box->setObjectName(QString::fromLatin1(name));
            layout->addWidget(box);
        }
        e.bindTable(fields);
        e.show();
        // The stored code is shown exactly as loaded.
        auto *first = static_cast<ColourBox *>(e.control("TextCouleur1"));
        EXPECT_EQ(first->text(), QStringLiteral("1FF"));
        if (pick) {
            // pick() opens the palette modally, so the click on colour button 21 is registered
            // before it.
            testsupport::whenModalOpens([](QWidget *modal) {
                auto *palette = qobject_cast<PaletteDialog *>(modal);
                ASSERT_NE(palette, nullptr);
                QTest::mouseClick(palette->colourButton(21), Qt::LeftButton);
            });
            first->pick();
        }
        // A passing commitEdits() returns true; here it writes through the session directly.
        EXPECT_TRUE(e.commitEdits());
    };
    run(false);
    // Without a pick, both cells keep their stored codes, including the one the box cannot read.
    EXPECT_EQ(doc().cell(ObjectKind::Dyn, n, rows::dyn::COULEUR, 1).text(), QStringLiteral("1FF"));
    EXPECT_EQ(doc().cell(ObjectKind::Dyn, n, rows::dyn::COULEUR, 2).text(), QStringLiteral("0F"));
    run(true);
    // After the pick, the first cell holds the code the palette gives for button 21.
    EXPECT_EQ(doc().cell(ObjectKind::Dyn, n, rows::dyn::COULEUR, 1).text(), QStringLiteral("15"));
}
