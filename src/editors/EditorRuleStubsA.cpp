/*
 * Defines the point object, runway, building and dynamic plane rule functions with unnamed
 * parameters, each giving an empty list of refusals whatever copy and context it is given.
 */
#include "EditorRules.h"

namespace veldrin::editor_rules {

std::vector<Refusal> PointObject(const EditCopy &, const RuleContext &) { return {}; }
std::vector<Refusal> Runway(const EditCopy &, const RuleContext &) { return {}; }
std::vector<Refusal> Building(const EditCopy &, const RuleContext &) { return {}; }
std::vector<Refusal> Dyn2(const EditCopy &, const RuleContext &) { return {}; }

} // namespace veldrin::editor_rules
