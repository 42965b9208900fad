#pragma once

// The exclusion editor: the legacy exclusion rectangle around the reference
// point (built as an exclusion BGL) and the FS2000 exclude and flatten entries
// of Scenery.cfg, on two tabs. "Defaults" fills the FS2000 corners from the
// reference point and the synthetic scenery's coverage.

#include "EditorDialog.h"
#include "SectionEditors.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace veldrin {

struct GeoAngle;

class ExclusionEditor final : public EditorDialog
{
    Q_OBJECT

public:
    ExclusionEditor(const DialogServices &services, EditCopy working, const SectionContext &context, Commit commit,
                    QWidget *parent = nullptr);

    static QString captionFor();
    // The text of an angle moved by `shift` degrees away from the equator or
    // the prime meridian (toward it when negative): letter, whole degrees, a
    // blank and the minutes as "##.##"; minutes beyond 60 or below 0 carry
    // into the degrees, and an angle moved across zero changes hemisphere.
    static QString shiftedText(const QString &hemisphere, double degrees, double minutes, double shift);

    QTabWidget *tabs() const { return m_tabs; }
    QPushButton *defaultsButton() const { return m_defaults; }
    // Fills the FS2000 fields from the reference point (the "Defaults" button).
    void fillDefaults();

protected:
    bool checkMore() override;
    void writeMore(EditCopy &copy) override;

private:
    void exclusionSwitched(bool on);
    void followFlatten();
    void followExclude();

    SectionContext m_context;
    QTabWidget *m_tabs = nullptr;
    QPushButton *m_defaults = nullptr;
    QCheckBox *m_exclusion = nullptr;
    QComboBox *m_lengthUnit = nullptr;
    QComboBox *m_widthUnit = nullptr;
    QCheckBox *m_flatten = nullptr;
    QCheckBox *m_exclude = nullptr;
};

} // namespace veldrin
