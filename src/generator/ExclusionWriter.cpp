// The GenExcl command of the SCENE EXCLUSION rectangle: the assembler writes a
// separate exclusion BGL that removes the simulator's own scenery under it.

#include "NumberForms.h"
#include "SectionWriters.h"

#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"
#include "model/Units.h"

namespace veldrin {

using namespace forms;

void WriteExclusion(SourceWriter &w)
{
    using rows::scene::EXCLUSION;
    const PropertyTable &scene = w.doc().scene();
    // The exclusion BGL is named by its whole path, between quotes: the
    // assembler writes it there and the install step takes it from there.
    const QString path = w.quotedDesignFile(w.state().exclusionFileName);
    if (path.isEmpty())
        return;

    const double hx = ToMetres(Cell(scene.number(EXCLUSION, 1) / 2), scene.cell(EXCLUSION, 2)) * w.scale();
    const double hy = ToMetres(Cell(scene.number(EXCLUSION, 3) / 2), scene.cell(EXCLUSION, 4)) * w.scale();
    const SourceWriter::Position northEast = w.position(hx, hy);
    const SourceWriter::Position southWest = w.position(-hx, -hy);
    const QString rectangle = QStringLiteral("          ") + northEast.latitude + QStringLiteral("  ")
                              + southWest.latitude + QStringLiteral("  ") + northEast.longitude
                              + QStringLiteral("  ") + southWest.longitude;
    const qint64 mask = qint64(scene.number(EXCLUSION, 5));
    w.line(QStringLiteral("GenExcl(  \"") + path + QStringLiteral("\"  ") + HexNumber(mask));
    w.line(rectangle + QStringLiteral("  "));
    w.line(rectangle + QStringLiteral("   )"));
    w.line(" ");
}

} // namespace veldrin
