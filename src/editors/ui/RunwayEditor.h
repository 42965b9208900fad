#pragma once

// The runway dialog: the runway's own rows, and the buttons of the option
// dialogs (thresholds, lights, ILS, markers, glide slope lights, and on runway
// 1 the design's dynamic plane). Everything the option dialogs change lives in
// this dialog's working copy, so its OK commits the whole edit as one change
// and its Cancel drops all of it.

#include "EditorDialog.h"

#include "editors/RunwayRules.h"

#include <array>

class QLineEdit;
class QPushButton;

namespace veldrin {

class RunwayEditor final : public EditorDialog
{
    Q_OBJECT

public:
    // `working`: a copy of the runway and the sections
    // (EditCopy::ofObjectAndSections). `latitude`/`longitude`: the centre in
    // letter form.
    RunwayEditor(const DialogServices &services, int fsVersion, EditCopy working, Commit commit,
                 const QString &latitude, const QString &longitude, QWidget *parent = nullptr);

    // The end numbers of the ID as it reads now.
    RunwayEnds ends() const;

    // The option buttons in their order: threshold, approach, ILS, markers,
    // VASI, PAPI, T-VASI, plane.
    static constexpr int OptionCount = 8;
    QPushButton *optionButton(int index) const { return m_options[size_t(index)]; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openOption(int index);
    void headingEdited();

    int m_fsVersion;
    QLineEdit *m_heading = nullptr;
    QLineEdit *m_id = nullptr;
    std::array<QPushButton *, OptionCount> m_options{};
};

// The registry's opener of runways.
bool OpenRunwayEditor(const DialogServices &services, DesignSession &session, int number, QWidget *parent);

} // namespace veldrin
