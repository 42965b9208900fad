#pragma once

// The runway's dynamic plane: the design's single aircraft flying a circuit
// around runway 1 (the DYN2 section). Opened from the runway dialog on its
// working copy (the runway and the sections); its OK changes that copy only.

#include "EditorDialog.h"

#include "model/PropertyTable.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;

namespace veldrin {

class ColourBox;

class RunwayPlaneDialog : public EditorDialog
{
    Q_OBJECT

public:
    // `working`: a copy holding the sections (EditCopy::ofObjectAndSections).
    RunwayPlaneDialog(const DialogServices &services, int fsVersion, EditCopy working, Commit commit,
                      QWidget *parent = nullptr);

    // The type box's item of the plane: 0 "None" when the section is absent,
    // else 1 + the type's place in the dynamic types, -1 for a word the box
    // does not offer.
    int typeItem() const;

protected:
    void writeMore(EditCopy &working) override;

private:
    void showType(int item);

    QComboBox *m_type = nullptr;
    std::array<QLabel *, 5> m_labels{};
    std::array<ColourBox *, 5> m_boxes{};
    QGroupBox *m_detail = nullptr;
    QGroupBox *m_comment = nullptr;
    // The section as it came, kept when the plane is taken away.
    PropertyTable m_original;
};

} // namespace veldrin
