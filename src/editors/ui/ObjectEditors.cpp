#include "ObjectEditors.h"

#include "BuildingEditor.h"
#include "PointEditors.h"
#include "RunwayEditor.h"

namespace veldrin {

ObjectEditorOpener ObjectEditorOf(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Pis: return OpenRunwayEditor;
    case ObjectKind::Bat: return OpenBuildingEditor;
    case ObjectKind::Ati: return OpenAtisEditor;
    case ObjectKind::Vor: return OpenVorEditor;
    case ObjectKind::Ndb: return OpenNdbEditor;
    case ObjectKind::Pos: return OpenPositionEditor;
    case ObjectKind::Dyn: return OpenDynamicObjectEditor;
    case ObjectKind::Fue: return OpenFuelAreaEditor;
    default: return nullptr;
    }
}

} // namespace veldrin
