/*
 * Builds the full path, file name and folder of the open design, either from a file path or for an
 * unsaved design. It also forms the main window's captions from that path.
 */
#include "DesignLocation.h"

#include "model/FileAccess.h"
#include "model/Version.h"


namespace veldrin {

DesignLocation DesignLocation::ofFile(const QString &path)
{
    // From the text alone: names carried as bytes (see PathFromBytes) stay as they are.
    const QString absolute = AbsolutePath(path);
    // Splits at the last slash: "/a/b.vdn" gives title "b.vdn" and folder "/a". A file directly
    // under the root keeps "/" as its folder. With no slash at all, the whole text is both path
    // and title, and the folder is empty.
    const qsizetype slash = absolute.lastIndexOf(u'/');
    if (slash < 0)
        return {absolute, absolute, QString()};
    return {absolute, absolute.mid(slash + 1), slash == 0 ? QStringLiteral("/") : absolute.left(slash)};
}

DesignLocation DesignLocation::untitled(const QString &programFolder)
{
    return {QStringLiteral("New"), QStringLiteral("New.vdn"), programFolder};
}

bool DesignLocation::isUntitled() const
{
    // The comparison ignores case, so a path of "new" also counts as untitled.
    return path.toUpper() == QLatin1String("NEW");
}

QString DesignCaption(const DesignLocation &design)
{
    return VersionText() + QLatin1String(" - ") + design.path;
}

QString LoadedDesignCaption(const DesignLocation &design, const QString &sceneryName)
{
    return VersionText() + QLatin1String(" - ") + sceneryName + QLatin1String(" - ") + design.path;
}

} // namespace veldrin
