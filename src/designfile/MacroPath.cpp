/*
 * Resolves and rewrites the macro file references ("@" followed by a path) that 3D objects carry
 * as their TYPE. FindFileIgnoringCase first tries the path as written, then walks the name one
 * component at a time, matching each against a folder listing without regard to case.
 * ResolveMacroType uses it to turn absolute, Windows-style and relative references into absolute
 * ones. PortableMacroType goes the other way, naming a file below the design folder relative to
 * it. No state is kept between calls; every lookup goes to the file system.
 */
#include "MacroPath.h"

#include "model/FileAccess.h"

#include <QDir>
#include <QFileInfo>

namespace veldrin {

namespace {

// One component of a path in `folder`, matched without regard to case.
QString findEntry(const QString &folder, const QString &entry)
{
    // The exact name is tried first so that the usual case needs no listing. Otherwise the first
    // listed entry that compares equal without regard to case wins, so when "Api" and "API" both
    // exist the result depends on listing order.
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(entry)))
        return dir.filePath(entry);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &e : entries)
        if (e.compare(entry, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return {};
}

QString joinFolder(const QString &folder, const QString &name)
{
    // An empty folder leaves the name as it is, so a relative name stays relative. A trailing "/"
    // is not doubled: ("/d/", "a.api") gives "/d/a.api".
    if (folder.isEmpty())
        return name;
    return folder.endsWith(u'/') ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

QString FindFileIgnoringCase(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || name.isEmpty())
        return {};
    // Fast path: a name whose case already matches needs no listing.
    const QString direct = joinFolder(folder, name);
    if (QFileInfo(direct).isFile())
        return direct;
    if (!QFileInfo(folder).isDir())
        return {};   // nothing to list
    QString at = folder;
    const QStringList parts = name.split(u'/', Qt::SkipEmptyParts);
    // Empty parts are dropped, so "a//b" is matched as "a/b". "." is skipped and ".." is appended
    // without lookup, so "x/../y" climbs back out of x before y is matched.
    for (const QString &part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            at = joinFolder(at, part);
            continue;
        }
        // A component that matches nothing ends the search with an empty result.
        at = findEntry(at, part);
        if (at.isEmpty())
            return {};
    }
    // A name that ends at a folder gives an empty result.
    return QFileInfo(at).isFile() ? at : QString();
}

QString ResolveMacroType(const QString &type, const QString &designFolder, const QString &macroFolder,
                         QString *foundElsewhere)
{
    if (!type.startsWith(u'@'))
        return type;
    const QString rest = type.mid(1);
    const bool absolute = rest.startsWith(u'/');
    // A reference ending in "/" has no file name to look up and is kept as written.
    if (absolute && (QFileInfo(rest).isFile() || rest.endsWith(u'/')))
        return type;

    const bool windowsPath = (rest.size() >= 2 && rest[1] == u':') || rest.startsWith(u'\\');
    if (absolute) {
        // Only the last component is looked up, in the design folder first. For example,
        // "@/old/Tower.api" with "tower.API" in design folder "/new" gives "@/new/tower.API", and
        // foundElsewhere is set.
        const QString name = rest.mid(rest.lastIndexOf(u'/') + 1);
        for (const QString &folder : {designFolder, macroFolder}) {
            const QString found = FindFileIgnoringCase(folder, name);
            if (found.isEmpty())
                continue;
            if (foundElsewhere)
                *foundElsewhere = found;
            return QLatin1Char('@') + found;
        }
        return type;
    }
    if (windowsPath) {
        QString name = rest;
        // Both separators count, so "@C:\sc\api/t.api" looks up "t.api". In this branch
        // foundElsewhere is never set.
        const qsizetype cut = std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/'));
        name = name.mid(cut + 1);
        if (name.isEmpty())
            return type;
        for (const QString &folder : {designFolder, macroFolder}) {
            const QString found = FindFileIgnoringCase(folder, name);
            if (!found.isEmpty())
                return QLatin1Char('@') + found;
        }
        return type;
    }

    // When no file matches, the reference still becomes the design folder joined with the path:
    // "@api\tower.api" in "/d" gives "@/d/api/tower.api". With an empty design folder it stays
    // relative.
    QString relative = rest;
    relative.replace(u'\\', u'/');
    const QString found = FindFileIgnoringCase(designFolder, relative);
    return QLatin1Char('@') + (found.isEmpty() ? joinFolder(designFolder, relative) : found);
}

QString PortableMacroType(const QString &type, const QString &folder)
{
    if (!type.startsWith(QLatin1String("@/")) || folder.isEmpty())
        return type;
    const QString path = type.mid(1);
    // Names that would read back as something else stay absolute.
    const auto portable = [](const QString &relative) {
        // A relative name starting with "\" or a drive letter would read back as a Windows path,
        // so it is refused.
        const bool windowsLike = relative.startsWith(u'\\') || (relative.size() >= 2 && relative[1] == u':');
        return windowsLike ? QString() : relative;
    };
    // The paths are compared as written first, then as canonical paths. An empty result keeps the
    // absolute type.
    QString relative = portable(RelativePathInside(path, folder));
    if (relative.isEmpty())
        relative = portable(
            RelativePathInside(QFileInfo(path).canonicalFilePath(), QFileInfo(folder).canonicalFilePath()));
    return relative.isEmpty() ? type : QLatin1Char('@') + relative;
}

QString MacroFoundElsewhereText(const QString &written, const QString &found)
{
    return QStringLiteral("The macro file %1 was not found there; %2 is used instead.").arg(written, found);
}

} // namespace veldrin
