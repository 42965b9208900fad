/*
 * Maps each object kind to the function that opens its property editor. The six point kinds use
 * one instantiation each of OpenPointEditorOf, and the other five kinds get their own dialog's
 * opener.
 */
#include "ObjectEditors.h"

#include "BuildingEditor.h"
#include "ObjectEditor3d.h"
#include "PointEditors.h"
#include "PolygonEditor.h"
#include "RoadEditor.h"
#include "RunwayEditor.h"

namespace veldrin {

ObjectEditorOpener ObjectEditorOf(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Pis: return OpenRunwayEditor;
    case ObjectKind::Bat: return OpenBuildingEditor;
    case ObjectKind::Pol: return OpenPolygonEditor;
    case ObjectKind::Rte: return OpenRoadEditor;
    case ObjectKind::P3d: return OpenObjectEditor3d;
    case ObjectKind::Ati: return OpenPointEditorOf<ObjectKind::Ati>;
    case ObjectKind::Vor: return OpenPointEditorOf<ObjectKind::Vor>;
    case ObjectKind::Ndb: return OpenPointEditorOf<ObjectKind::Ndb>;
    case ObjectKind::Pos: return OpenPointEditorOf<ObjectKind::Pos>;
    case ObjectKind::Dyn: return OpenPointEditorOf<ObjectKind::Dyn>;
    case ObjectKind::Fue: return OpenPointEditorOf<ObjectKind::Fue>;
    // Any other kind gets null, which is what makes HasObjectEditor false for it, so callers must
    // test before calling.
    default: return nullptr;
    }
}

} // namespace veldrin
