#include "DesignLocation.h"

#include "model/Version.h"

#include <QFileInfo>

namespace veldrin {

DesignLocation DesignLocation::ofFile(const QString &path)
{
    const QFileInfo info(path);
    return {info.absoluteFilePath(), info.fileName(), info.absolutePath()};
}

DesignLocation DesignLocation::untitled(const QString &programFolder)
{
    return {QStringLiteral("New"), QStringLiteral("New.vdn"), programFolder};
}

bool DesignLocation::isUntitled() const
{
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
