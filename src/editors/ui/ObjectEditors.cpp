#include "ObjectEditors.h"

#include "BuildingEditor.h"

namespace veldrin {

ObjectEditorOpener ObjectEditorOf(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Bat: return OpenBuildingEditor;
    default: return nullptr;
    }
}

} // namespace veldrin
