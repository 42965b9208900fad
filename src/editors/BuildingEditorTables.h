#pragma once

// The fields of the building editor: what each control edits and what OK
// refuses. The dialog lays them out; the design check tests stored buildings
// with the same table.

#include "EditorFields.h"

#include <span>

namespace veldrin {

std::span<const FieldEntry> BuildingEditorFields();

} // namespace veldrin
