/*
 * Ties the fields of an edit copy to the dialog's controls. bind records one Binding per field,
 * fills combo and unit items, wires the control's change signal to markChanged and shows the
 * loaded value. display and read convert a FieldValue to and from each control kind: line edit,
 * colour box, combo, check box, and otherwise a group of radio buttons. On OK, commitEdits checks
 * each binding in order and stops at the first failure. Only when all fields and checkMore pass
 * does it store the values, call writeMore and keepLoadedCells, and hand the copy to the commit
 * callback.
 */
#include "EditorDialog.h"

#include "ColourBox.h"

#include "mapview/session/DesignSession.h"
#include "model/Version.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstring>

namespace veldrin {

namespace {

// The items of an option group: its radio buttons in the order they were made.
QList<QRadioButton *> itemButtons(QWidget *group)
{
    return group->findChildren<QRadioButton *>();
}

} // namespace

EditorDialog::EditorDialog(const DialogServices &services, int helpTopic, EditCopy copy, Commit commit,
                           QWidget *parent)
    : DialogBase(services, helpTopic, parent), m_copy(copy), m_loaded(std::move(copy)), m_commit(std::move(commit)),
      m_errorTitle(ErrorTitle())
{
}

void EditorDialog::bind(const FieldEntry &field, QWidget *control, QComboBox *unitBox)
{
    // A field whose control was not found is skipped, so value() and control() later give an empty
    // value and null for it.
    if (!control)
        return;
    Binding b{field, control, unitBox};
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // Clearing first keeps a second bind of the same combo from repeating its items.
        combo->clear();
        combo->addItems(ChoiceItems(field, french()));
        connect(combo, &QComboBox::activated, this, &EditorDialog::markChanged);
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        if (field.typingLimit > 0)
            SetTypingLimit(edit, field.typingLimit);
        watchText(edit);
    } else if (auto *box = qobject_cast<ColourBox *>(control)) {
        connect(box, &ColourBox::colourChanged, this, &EditorDialog::markChanged);
    } else if (auto *check = qobject_cast<QCheckBox *>(control)) {
        connect(check, &QCheckBox::clicked, this, &EditorDialog::markChanged);
    } else {
        // A group of options: choosing one is a change.
        for (QRadioButton *option : control->findChildren<QRadioButton *>())
            connect(option, &QRadioButton::clicked, this, &EditorDialog::markChanged);
    }
    if (unitBox) {
        unitBox->clear();
        unitBox->addItems(UnitItems(field.units, french()));
        connect(unitBox, &QComboBox::activated, this, &EditorDialog::markChanged);
    }
    // The value is shown only after the items are filled, so its item and unit indexes refer to
    // existing entries.
    display(b, LoadField(field, m_copy));
    m_bindings.push_back(b);
}

void EditorDialog::bindTable(std::span<const FieldEntry> table)
{
    for (const FieldEntry &field : table) {
        const QString name = QString::fromUtf8(field.control);
        auto *control = findChild<QWidget *>(name);
        // The unit box is found by the control's name plus ".unit", e.g. "height" and
        // "height.unit".
        auto *unitBox = findChild<QComboBox *>(name + QStringLiteral(".unit"));
        bind(field, control, unitBox);
    }
}

void EditorDialog::display(const Binding &b, const FieldValue &value)
{
    if (auto *edit = qobject_cast<QLineEdit *>(b.control)) {
        LoadText(edit, value.text);
    } else if (auto *box = qobject_cast<ColourBox *>(b.control)) {
        box->setText(value.text);
    } else if (auto *combo = qobject_cast<QComboBox *>(b.control)) {
        combo->setCurrentIndex(value.item);
    } else if (auto *check = qobject_cast<QCheckBox *>(b.control)) {
        check->setChecked(value.checked);
    } else {
        const QList<QRadioButton *> buttons = itemButtons(b.control);
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            // Unchecking every item needs the group's exclusivity off for a moment.
            buttons[i]->setAutoExclusive(false);
            buttons[i]->setChecked(i == value.item);
            // An item outside the group's range, such as -1, leaves every button unchecked.
            buttons[i]->setAutoExclusive(true);
        }
    }
    if (b.unitBox)
        b.unitBox->setCurrentIndex(value.unit);
}

FieldValue EditorDialog::read(const Binding &b) const
{
    FieldValue value;
    if (auto *edit = qobject_cast<QLineEdit *>(b.control)) {
        value.text = edit->text();
    } else if (auto *box = qobject_cast<ColourBox *>(b.control)) {
        value.text = box->text();
    } else if (auto *combo = qobject_cast<QComboBox *>(b.control)) {
        value.item = combo->currentIndex();
    } else if (auto *check = qobject_cast<QCheckBox *>(b.control)) {
        value.checked = check->isChecked();
    } else {
        const QList<QRadioButton *> buttons = itemButtons(b.control);
        // With no button checked, item keeps FieldValue's default; if several are checked, the
        // last one wins.
        for (qsizetype i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked())
                value.item = int(i);
    }
    if (b.unitBox)
        value.unit = std::max(0, b.unitBox->currentIndex());
    return value;
}

const EditorDialog::Binding *EditorDialog::bindingOf(const char *control) const
{
    // The first binding with that control name is returned; the search is linear.
    for (const Binding &b : m_bindings)
        if (std::strcmp(b.field.control, control) == 0)
            return &b;
    return nullptr;
}

FieldValue EditorDialog::value(const char *control) const
{
    const Binding *b = bindingOf(control);
    return b ? read(*b) : FieldValue();
}

QWidget *EditorDialog::control(const char *control) const
{
    const Binding *b = bindingOf(control);
    return b ? b->control : nullptr;
}

bool EditorDialog::commitEdits()
{
    std::vector<FieldValue> values;
    values.reserve(m_bindings.size());
    // Values are checked and collected before any is stored, so a refused field or a failed
    // checkMore leaves m_copy as it was.
    for (const Binding &b : m_bindings) {
        FieldValue v = read(b);
        const FieldCheck check = CheckField(b.field, v);
        if (!check.ok)
            return refuse(b.control, QString::fromUtf8(b.field.message ? b.field.message : ""), m_errorTitle);
        if (b.field.kind == FieldKind::Number && check.stored != v.text) {
            // An integer field shows the integer part it will store.
            if (auto *edit = qobject_cast<QLineEdit *>(b.control))
                LoadText(edit, check.stored);
            v.text = check.stored;
        }
        values.push_back(v);
    }
    if (!checkMore())
        return false;
    for (size_t i = 0; i < m_bindings.size(); ++i)
        StoreField(m_bindings[i].field, values[i], m_copy);
    writeMore(m_copy);
    // This runs after writeMore, so it works on the copy with every field and extra written.
    m_copy.keepLoadedCells(m_loaded);
    // With no commit callback the edited copy stays in the dialog only.
    if (m_commit)
        m_commit(m_copy);
    return true;
}

void EditorDialog::acceptRequested()
{
    // A failed commit keeps the dialog open, with the focus on the refused field.
    if (commitEdits())
        accept();
}

EditorDialog::Commit SessionCommit(DesignSession &session, const QString &text)
{
    // The session is captured by reference and must outlive the returned callback; the text is
    // captured by value.
    return [&session, text](const EditCopy &copy) { CommitEdit(session, copy, text); };
}

} // namespace veldrin
