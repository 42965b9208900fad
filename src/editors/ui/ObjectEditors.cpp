#include "ObjectEditors.h"

namespace veldrin {

ObjectEditorOpener ObjectEditorOf(ObjectKind kind)
{
    switch (kind) {
    default: return nullptr;
    }
}

} // namespace veldrin
