/*
 * Defines the polygon, road, 3D object and sections rule functions with unnamed parameters, each
 * giving an empty list of refusals whatever copy and context it is given.
 */
#include "EditorRules.h"

namespace veldrin::editor_rules {

std::vector<Refusal> Polygon(const EditCopy &, const RuleContext &) { return {}; }
std::vector<Refusal> Road(const EditCopy &, const RuleContext &) { return {}; }
std::vector<Refusal> Object3d(const EditCopy &, const RuleContext &) { return {}; }
std::vector<Refusal> Sections(const EditCopy &, const RuleContext &) { return {}; }

} // namespace veldrin::editor_rules
