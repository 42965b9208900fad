#pragma once

// The base of every property editor: the dialog rules of DialogBase, a table
// of fields bound to their controls, and a working copy of the object or
// sections. Opening fills the controls from the copy; OK tests the fields in
// the table's order (then the editor's own tests), writes them into the copy
// and hands it to `commit` (one change of the design); Cancel drops the copy.

#include "DialogKit.h"

#include "editors/EditCopy.h"
#include "editors/EditorFields.h"

#include <functional>
#include <span>
#include <vector>

class QComboBox;

namespace veldrin {

class DesignSession;

class EditorDialog : public DialogBase
{
    Q_OBJECT

public:
    using Commit = std::function<void(const EditCopy &)>;

    EditorDialog(const DialogServices &services, int helpTopic, EditCopy copy, Commit commit,
                 QWidget *parent = nullptr);

    EditCopy &copy() { return m_copy; }
    const EditCopy &copy() const { return m_copy; }

    // Binds one field to its control: a QLineEdit (text, number), a ColourBox
    // (a text field holding a colour code), a QComboBox
    // (choice, density), a QCheckBox (check), or a widget whose QRadioButton
    // children are the items in order (choice, density). A number with units
    // takes its unit box. The control is filled from the copy at once.
    void bind(const FieldEntry &field, QWidget *control, QComboBox *unitBox = nullptr);
    // Binds every field of a table to the child controls named in it (the
    // unit box of a field named "X" is the child "X.unit", when there is one).
    void bindTable(std::span<const FieldEntry> table);

    // The title of the error boxes ("Veldrin <version> Error" unless set).
    void setErrorTitle(const QString &title) { m_errorTitle = title; }
    QString errorTitle() const { return m_errorTitle; }

    // The value a bound control holds now.
    FieldValue value(const char *control) const;
    QWidget *control(const char *control) const;

    // Runs OK's tests and, when they pass, writes and commits; false when a
    // test failed (the dialog stays open).
    bool commitEdits();

protected:
    void acceptRequested() override;
    // The editor's own tests, after the table's; call refuse() on failure.
    virtual bool checkMore() { return true; }
    // The editor's own writes into the copy, after the table's.
    virtual void writeMore(EditCopy &) {}

private:
    struct Binding
    {
        FieldEntry field;
        QWidget *control = nullptr;
        QComboBox *unitBox = nullptr;
    };
    const Binding *bindingOf(const char *control) const;
    FieldValue read(const Binding &b) const;
    void display(const Binding &b, const FieldValue &value);

    EditCopy m_copy;
    const EditCopy m_loaded;   // the copy as the dialog opened on it
    Commit m_commit;
    std::vector<Binding> m_bindings;
    QString m_errorTitle;
};

// The commit of an editor opened on the session's design: one change, named
// after the dialog's title.
EditorDialog::Commit SessionCommit(DesignSession &session, const QString &text = QString());

} // namespace veldrin
