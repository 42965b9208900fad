// Section writers whose output is not produced yet. Each keeps its place in the
// order of GenerateSourceFile so that filling one in changes nothing else.
// When they are filled in: folders and file names they name go through
// SourceWriter::designFolder(), programFolder() and checkFileName(), design text
// through SourceText() / SourceWord().

#include "SectionWriters.h"

namespace veldrin {

// GenExcl lines of the SCENE EXCLUSION rectangle (exclusionBglPath is already
// named by GenerateSourceFile).
void WriteExclusion(SourceWriter &) {}

// Menu of the initial aircraft positions.
void WritePositionsMenu(SourceWriter &) {}

// ATIS, VOR and NDB stations.
void WriteAtis(SourceWriter &) {}
void WriteVor(SourceWriter &) {}
void WriteNdb(SourceWriter &) {}

// Refuelling zone of the FUEL section.
void WriteRefuelZone(SourceWriter &) {}

// Buildings and the built-in 3D shapes.
void WriteBuildings(SourceWriter &) {}
void WriteShapes(SourceWriter &) {}

// 3D models of the visible ATIS, VOR and NDB stations.
void WriteStationModels(SourceWriter &) {}

// 3D objects drawn by macro files.
void WriteMacroObjects(SourceWriter &) {}

// Moving objects and the DYN2 circuit.
void WriteDynamicScenery(SourceWriter &) {}

} // namespace veldrin
