#pragma once

// What an editor's OK refuses, without a window. The dialogs and the design
// check share these rules: a dialog tests the values typed into it, the check
// tests the values a design holds, so that a design edited by hand or
// imported is refused where an edited one would have been.

#include "EditCopy.h"
#include "EditorFields.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <vector>

namespace veldrin {

// What the rules need beyond the object itself.
struct RuleContext
{
    const SceneryDocument *doc = nullptr;   // the design the object belongs to
    QString designFolder;                   // the design's folder; empty for an unsaved design
    int fsVersion = 0;                      // Preferences::FSVersion
    bool checkTextures = true;              // Preferences::ShowTexture: OK refuses a texture not found
    // Whether a texture file of this name is found in the texture folders
    // (LookupTexture's search); unset: every texture is taken as found.
    std::function<bool(const QString &name)> textureFound = {};
    // Whether a file exists (a path relative to the design folder or absolute,
    // as given); unset: QFileInfo of the path.
    std::function<bool(const QString &path)> fileExists = {};
    // Whether a file of this relative name lies in the design folder, letter
    // case aside (the road editor's macro files); unset: FindFileIgnoringCase.
    std::function<bool(const QString &name)> fileFoundAnyCase = {};

    bool exists(const QString &path) const;
    bool foundAnyCase(const QString &name) const;
    bool hasTexture(const QString &name) const;
};

// One refusal of OK: the control it puts the focus on and the text of its
// error box.
struct Refusal
{
    QString control;
    QString message;
};

// The refusals of a table's fields on a stored object: each field loaded as
// the dialog shows it and tested as OK tests it, in the table's order.
void AddTableRefusals(std::span<const FieldEntry> table, const EditCopy &copy, std::vector<Refusal> &out);

// Every refusal the editor of the copy's object would give on OK with its
// values unchanged, in the order OK tests them (OK shows the first).
std::vector<Refusal> ObjectRefusals(const EditCopy &copy, const RuleContext &context);

// Every refusal the design-wide editors (general and scene, includes,
// exclusion, the dynamic plane when the design has one) would give on OK with their values unchanged.
std::vector<Refusal> SectionRefusals(const EditCopy &sections, const RuleContext &context);

// The rules of each editor, each in its own file.
namespace editor_rules {
std::vector<Refusal> PointObject(const EditCopy &copy, const RuleContext &context);  // pos ati ndb vor dyn fue
std::vector<Refusal> Runway(const EditCopy &copy, const RuleContext &context);       // with its option dialogs
std::vector<Refusal> Building(const EditCopy &copy, const RuleContext &context);
std::vector<Refusal> Polygon(const EditCopy &copy, const RuleContext &context);
std::vector<Refusal> Road(const EditCopy &copy, const RuleContext &context);
std::vector<Refusal> Object3d(const EditCopy &copy, const RuleContext &context);
std::vector<Refusal> Sections(const EditCopy &sections, const RuleContext &context);  // general, scene, includes, exclusion
std::vector<Refusal> Dyn2(const EditCopy &sections, const RuleContext &context);      // the runway's dynamic plane
} // namespace editor_rules

} // namespace veldrin
