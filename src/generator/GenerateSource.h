#pragma once

#include "GenerationState.h"

#include "model/Interaction.h"

#include <QString>
#include <QStringView>

namespace veldrin {

struct Preferences;

class SceneryDocument;

// Writes the TORVEX source of the design next to the design file: names the
// outputs, writes the header and every section in their fixed order, and
// replaces the old source only when the whole new one is written. True on
// success. On a failure (mountain polygons that do not match, a folder the
// source cannot name, a file that cannot be written) the user is told through
// the sink, the old source file stays as it was, state.sourceWritten stays
// false and the caller must not run any further build step.
bool GenerateSourceFile(SceneryDocument &doc, GenerationState &state,
                        const GenerationSettings &settings, MessageSink &sink, Progress &progress);

// The settings the preferences give for the design at `designFolder` /
// `designTitle` (the program folder, the simulator version, the assembler,
// AutoSaveFlag); saveDesign and the timestamp are the caller's.
GenerationSettings GenerationSettingsFrom(const Preferences &prefs, const QString &designFolder,
                                          const QString &designTitle);

// Fills the output names of the state from the design title and folder:
// sourceName, bglName, xclName, their paths, and the exclusion names when the
// SCENE EXCLUSION row is set.
void NameOutputs(const SceneryDocument &doc, const GenerationSettings &settings, GenerationState &state);

// fieldAltitudeText, generalRangeKm and headerHalfSize of the design.
// The files a build of the design reads: the design file, its include and
// macro files, and the macro files of its 3D objects.
QStringList GenerationInputs(const SceneryDocument &doc, const GenerationSettings &settings);

// The outputs of a build (source, BGL, entry file, exclusion BGL, the
// assembler's log) that would land on one of `state.inputs`: each reported
// with OutputIsInputText; true when there is none.
bool CheckOutputsAreNotInputs(const GenerationState &state, MessageSink &sink);

void ComputeDesignValues(const SceneryDocument &doc, GenerationState &state);

// The exclusion BGL name of a design file name: "LFPG.VDN" -> "LFPG_exc.bgl",
// "lfpg.vdn" -> "lfpg_exc.bgl", "AB.VDN" -> "AB_exc.bgl", "ab.vdn" -> "ab_v_exc.bgl".
QString ExclusionFileName(QStringView designFileName);

} // namespace veldrin
