#pragma once

// The runway dialog's option dialogs: thresholds, approach lights, ILS,
// markers, VASI, PAPI and T-VASI. Each edits the runway dialog's working copy
// only: its OK hands the changed copy back through `commit`, and nothing
// reaches the design before the runway dialog's own OK.
//
// They share one pattern: the dialog is made of parts (usually the two runway
// ends), each with a check box that enables its fields and fills them from its
// row; unchecking blanks and disables them. OK tests the checked parts, empties
// the rows of every part, then writes the rows of the checked ones.

#include "DialogKit.h"

#include "editors/EditCopy.h"
#include "editors/RunwayRules.h"

#include <functional>
#include <initializer_list>
#include <vector>

class QCheckBox;
class QDialogButtonBox;
class QComboBox;
class QFormLayout;
class QLineEdit;

namespace veldrin {

class RunwayOptionDialog : public DialogBase
{
    Q_OBJECT

public:
    using Commit = std::function<void(const EditCopy &)>;

    const EditCopy &working() const { return m_working; }
    int partCount() const { return int(m_parts.size()); }
    // The part's check box (null in a dialog without boxes) and its panel.
    QCheckBox *partBox(int part) const { return m_parts[size_t(part)].box; }
    QWidget *partPanel(int part) const { return m_parts[size_t(part)].panel; }

protected:
    struct PartLayout
    {
        QString checkCaption;   // empty: the part has no check box
        int column = 0;         // the column of the dialog the part sits in
    };

    RunwayOptionDialog(const DialogServices &services, int helpTopic, const QString &caption, EditCopy working,
                       Commit commit, RunwayEnds ends, QWidget *parent);

    // Builds the parts (call at the end of the subclass's constructor, once
    // its members exist): the columns titled `columnTitles` (none when empty).
    void build(const std::vector<PartLayout> &parts, const QStringList &columnTitles = {});

    // The end check box's caption: "Rwy 09 :" ("Piste 09 :").
    QString endCaption(int end) const;
    const RunwayEnds &ends() const { return m_ends; }
    PropertyTable &rows() { return m_working.object().rows; }
    const PropertyTable &rows() const { return m_working.object().rows; }

    // Per part: make its fields, whether it starts checked, fill its fields from
    // its rows, test them (refuse() on failure), empty its rows, write them.
    virtual void buildPart(int part, QFormLayout *form) = 0;
    virtual bool startsChecked(int part) const { Q_UNUSED(part); return true; }
    virtual void fillPart(int part) = 0;
    virtual bool checkPart(int part) = 0;
    virtual void clearPart(int part) = 0;
    virtual void writePart(int part) = 0;

    bool checked(int part) const;
    // Refuses with the first of a part's refusals, on the control of its
    // field (`fields` in the field order); true when there is none.
    bool refuseFirst(const OptionRefusals &refusals, std::initializer_list<QWidget *> fields);
    // A line edit with a typing limit and the dialog's text rules.
    QLineEdit *lineEdit(int typingLimit, const char *name);

    void acceptRequested() override;

private:
    struct Part
    {
        QCheckBox *box = nullptr;
        QWidget *panel = nullptr;
    };
    void setPartChecked(int part, bool on);

    QDialogButtonBox *m_buttons = nullptr;
    EditCopy m_working;
    Commit m_commit;
    RunwayEnds m_ends;
    std::vector<Part> m_parts;
};

// Opens one option dialog modally over the runway dialog and, on OK, replaces
// `working` with the dialog's copy. True on OK.
bool OpenRunwayOption(RunwayOption option, const DialogServices &services, EditCopy &working,
                      const RunwayEnds &ends, QWidget *parent);
// The dialog itself, for tests that drive it.
std::unique_ptr<RunwayOptionDialog> MakeRunwayOption(RunwayOption option, const DialogServices &services,
                                                     EditCopy working, RunwayOptionDialog::Commit commit,
                                                     const RunwayEnds &ends, QWidget *parent = nullptr);

} // namespace veldrin
