#pragma once

// The fields of the runway editor and of its dynamic plane dialog: what each
// control edits and what OK refuses. The dialogs lay them out; the design
// check tests stored runways and the plane with the same tables.

#include "EditorFields.h"

#include <QString>
#include <span>

namespace veldrin {

// The runway's own fields, in the order OK tests them.
std::span<const FieldEntry> RunwayEditorFields();
// The seven markings of TYPE c1, one check box each.
inline constexpr int kRunwayMarkings = 7;
extern const char *const kRunwayMarkingControls[kRunwayMarkings];
// The runway ID as the dialog shows it: its "00" form.
QString RunwayIdShown(const QString &stored);

// The dynamic plane's fields (the DYN2 section).
std::span<const FieldEntry> RunwayPlaneFields();

} // namespace veldrin
