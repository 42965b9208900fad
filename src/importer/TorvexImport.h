#pragma once

// Reading TORVEX assembler sources (.tvx, and the macro and include files .tvm)
// back into design objects.

#include "ImportState.h"
#include "model/Interaction.h"
#include "model/LocalPoint.h"
#include "model/SceneryDocument.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace veldrin {

enum class ImportOutcome {
    Completed,   // the whole source was read
    Stopped,     // an error stopped the reading; the objects made before it stay
    Unreadable,  // the file does not exist or cannot be read; nothing changed
};

// Reads the source file `name` into the open design (nothing is cleared first).
// Messages go to the sink, the reading progress (0 to 3000) to `progress`.
ImportOutcome ImportTorvexFile(SceneryDocument &doc, ImportState &state, const QString &name,
                               MessageSink &sink, Progress &progress);

// The same for a source already in memory; `name` is used in messages.
ImportOutcome ImportTorvexText(SceneryDocument &doc, ImportState &state, const QString &name,
                               const QByteArray &bytes, MessageSink &sink, Progress &progress);

// True when the whole file was read, false after an error message.
bool ImportTorvexSource(SceneryDocument &doc, ImportState &state, const QString &name,
                        MessageSink &sink, Progress &progress);

// Local position (design units, whole numbers toward zero) of a latitude and
// longitude, measured from the import reference point with the design's scale;
// the inverse of LocalToGeo. None when the position is too far away to hold.
std::optional<LocalPoint> ImportOffset(const SceneryDocument &doc, const ImportState &state,
                                       const GeoAngle &latitude, const GeoAngle &longitude);

// The question of the "Import Source Code File..." command: Yes starts a new
// design, No merges the source into the open one.
QString ImportTargetQuestion();
QString ImportTargetTitle();
ImportTarget AskImportTarget(Prompter &prompter);

// Runs an import the way the command does once the file is chosen: for a new
// design the document is cleared first; the state is prepared for the target.
ImportOutcome RunSourceImport(SceneryDocument &doc, ImportState &state, const QString &name,
                              ImportTarget target, MessageSink &sink, Progress &progress);

} // namespace veldrin
