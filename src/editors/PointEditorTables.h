#pragma once

// The fields of the point-like objects' editors (ATIS, VOR, NDB, initial
// position, dynamic object, fuel area): what each control edits and what OK
// refuses. The dialogs lay them out; the design check tests stored objects
// with the same tables.

#include "EditorFields.h"

#include "model/ObjectKind.h"

#include <span>

namespace veldrin {

// The field table of a point-like kind (empty for another kind).
std::span<const FieldEntry> PointEditorFields(ObjectKind kind);

// The dynamic object's colour boxes and their captions, in the type's order.
inline constexpr int kDynamicColourBoxes = 5;
extern const char *const kDynamicColourBoxNames[kDynamicColourBoxes];
extern const char *const kDynamicColourLabelNames[kDynamicColourBoxes];

// The fuel area's width before OK tests it: an empty width reads as 0, and
// the width becomes its integer part whether or not it then passes.
FieldValue FuelWidthBeforeOk(FieldValue width);

} // namespace veldrin
