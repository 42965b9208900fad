#include "ObjectEditors.h"

#include "RunwayEditor.h"

namespace veldrin {

ObjectEditorOpener ObjectEditorOf(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Pis: return OpenRunwayEditor;
    default: return nullptr;
    }
}

} // namespace veldrin
