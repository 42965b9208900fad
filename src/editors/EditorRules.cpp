/*
 * Holds the OK rules shared by the dialogs and the design check. RuleContext's three lookups use
 * an injected function when one is set and otherwise go to the file system or the texture search.
 * AddTableRefusals runs a field table through LoadField and then CheckField. ObjectRefusals and
 * SectionRefusals pass a copy on to the per-editor rule functions, chosen by the object's kind or
 * by what the sections hold.
 */
#include "EditorRules.h"

#include "designfile/MacroPath.h"

#include <QDir>
#include <QFileInfo>

namespace veldrin {

bool RuleContext::exists(const QString &path) const
{
    if (fileExists)
        return fileExists(path);
    // A relative path is resolved against the design folder. An absolute path, or any path when
    // the design is unsaved (empty folder), is taken as given, so a relative one is then looked up
    // from the process's current directory.
    const QFileInfo info(QDir::isAbsolutePath(path) || designFolder.isEmpty() ? path
                                                                            : QDir(designFolder).filePath(path));
    return info.exists();
}

bool RuleContext::foundAnyCase(const QString &name) const
{
    if (fileFoundAnyCase)
        return fileFoundAnyCase(name);
    return !FindFileIgnoringCase(designFolder, name).isEmpty();
}

bool RuleContext::hasTexture(const QString &name) const
{
    return !textureFound || textureFound(name);
}

void AddTableRefusals(std::span<const FieldEntry> table, const EditCopy &copy, std::vector<Refusal> &out)
{
    for (const FieldEntry &field : table) {
        // Each field is loaded exactly as its dialog would show it, so a refusal here is the one
        // OK would give. A field without a message is refused with an empty text.
        if (!CheckField(field, LoadField(field, copy)).ok)
            out.push_back({QString::fromLatin1(field.control),
                           QString::fromUtf8(field.message ? field.message : "")});
    }
}

std::vector<Refusal> ObjectRefusals(const EditCopy &copy, const RuleContext &context)
{
    if (!copy.isObject())
        return {};
    // Kinds that share the point-object editor share its rules.
    switch (copy.kind()) {
    case ObjectKind::Pos:
    case ObjectKind::Ati:
    case ObjectKind::Ndb:
    case ObjectKind::Vor:
    case ObjectKind::Dyn:
    case ObjectKind::Fue:
        return editor_rules::PointObject(copy, context);
    case ObjectKind::Pis:
        return editor_rules::Runway(copy, context);
    case ObjectKind::Bat:
        return editor_rules::Building(copy, context);
    case ObjectKind::Pol:
        return editor_rules::Polygon(copy, context);
    case ObjectKind::Rte:
        return editor_rules::Road(copy, context);
    case ObjectKind::P3d:
        return editor_rules::Object3d(copy, context);
    }
    // A kind matched by no case above gives no refusals.
    return {};
}

std::vector<Refusal> SectionRefusals(const EditCopy &sections, const RuleContext &context)
{
    if (!sections.hasSections())
        return {};
    std::vector<Refusal> out = editor_rules::Sections(sections, context);
    // The dynamic plane's refusals are added only when the sections hold one, and they follow the
    // section rules' refusals.
    if (sections.sections().dyn2Present) {
        std::vector<Refusal> plane = editor_rules::Dyn2(sections, context);
        out.insert(out.end(), plane.begin(), plane.end());
    }
    return out;
}

} // namespace veldrin
