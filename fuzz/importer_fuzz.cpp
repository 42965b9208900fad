// libFuzzer target: the source import of one text, read from memory into a design.
//
// Input: byte 0 chooses a new design or a merge (bit 0), a design scale of 2
// (bit 1) and a second import of the same text with the state carried over
// (bit 2); the rest is the source text.

#include "importer/TorvexImport.h"
#include "model/SceneryDocument.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t choice = data[0];
    const QByteArray text(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    // The cleared design is made once and copied for every input.
    static const veldrin::SceneryDocument base = [] {
        veldrin::SceneryDocument d;
        veldrin::ClearDocument(d);
        d.reference().set(1, 2, veldrin::Cell(48));
        d.reference().set(1, 4, veldrin::Cell(30));
        veldrin::RefreshDerivedValues(d);
        return d;
    }();
    veldrin::SceneryDocument doc = base;
    if (choice & 2) {
        doc.general().set(veldrin::rows::general::ECHELLE, 1, veldrin::Cell(2));
        veldrin::RefreshDerivedValues(doc);
    }

    veldrin::ImportState state;
    veldrin::NullMessageSink sink;
    veldrin::NullProgress progress;
    state.begin((choice & 1) ? veldrin::ImportTarget::NewDesign : veldrin::ImportTarget::OpenDesign);
    veldrin::ImportTorvexText(doc, state, QStringLiteral("fuzz.tvx"), text, sink, progress);
    if (choice & 4)
        veldrin::ImportTorvexText(doc, state, QStringLiteral("fuzz.tvx"), text, sink, progress);
    return 0;
}
