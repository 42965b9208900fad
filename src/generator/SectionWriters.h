#pragma once

#include "SourceWriter.h"

namespace veldrin {

class SceneryDocument;

// The section writers of the source, in the order GenerateSourceFile calls
// them. Each appends lines to the open source and never opens or closes it.

// The dynamic types the source knows, and those that fly a circuit (upper case).
bool IsDynamicType(const QString &type);
bool HasCircuit(const QString &type);

// ---- frame
void WriteHeader(SourceWriter &w);
void WriteSyntheticBlocks(SourceWriter &w);
void WriteIncludes(SourceWriter &w);

// ---- runways
void WriteRunways(SourceWriter &w);
void WriteIls(SourceWriter &w);       // advances the progress after each runway
void WriteMarkers(SourceWriter &w);

// ---- polygons
// False, after the error message, when a mountain base and its top have
// different numbers of points.
bool CheckMountainPolygons(const SceneryDocument &doc, MessageSink &sink);
void WritePolygons(SourceWriter &w);

// ---- roads and lines
void WriteLines(SourceWriter &w);
void WriteColouredRoads(SourceWriter &w);
void WriteTexturedRoads(SourceWriter &w);   // with the lights of TAXI roads
void WriteObjectLines(SourceWriter &w);

// ---- exclusion, positions, navaids, buildings, 3D objects and dynamic scenery
void WriteExclusion(SourceWriter &w);        // GenExcl rectangle, after the header
void WritePositionsMenu(SourceWriter &w);    // before the runways
void WriteAtis(SourceWriter &w);             // after the ILS
void WriteVor(SourceWriter &w);
void WriteNdb(SourceWriter &w);
void WriteRefuelZone(SourceWriter &w);       // after the synthetic blocks
void WriteBuildings(SourceWriter &w);        // after the roads
void WriteShapes(SourceWriter &w);
void WriteStationModels(SourceWriter &w);    // ATIS, VOR and NDB models
void WriteMacroObjects(SourceWriter &w);
void WriteDynamicScenery(SourceWriter &w);   // last before the includes

} // namespace veldrin
