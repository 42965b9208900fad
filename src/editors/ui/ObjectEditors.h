#pragma once

// Which property editor edits which kind of object. The window opens an
// object's editor through here (double click, Enter, Selected Object, the
// object lists, creation).

#include "DialogKit.h"

#include "model/ObjectKind.h"

namespace veldrin {

class DesignSession;

// Opens the editor of object `number` modally over `parent` and returns whether
// the user confirmed with OK. OK commits the edit through the session as one
// change; Cancel changes nothing.
using ObjectEditorOpener = bool (*)(const DialogServices &services, DesignSession &session, int number,
                                    QWidget *parent);

// The editor of a kind, null while the kind has none.
ObjectEditorOpener ObjectEditorOf(ObjectKind kind);
inline bool HasObjectEditor(ObjectKind kind) { return ObjectEditorOf(kind) != nullptr; }

} // namespace veldrin
