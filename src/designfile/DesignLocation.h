#pragma once

#include <QString>

namespace veldrin {

// The open design's file: DesignPath (the full path, or "New" for a design not
// yet saved), DesignTitle (its file name) and DesignFolder (its folder, the
// program folder for a new design).
struct DesignLocation
{
    QString path;
    QString title;
    QString folder;

    static DesignLocation ofFile(const QString &path);
    static DesignLocation untitled(const QString &programFolder);
    // The untitled design: the path, in upper case, is "NEW".
    bool isUntitled() const;
};

// Captions of the main window around loading: VersionText + " - " + the path,
// and after a successful load VersionText + " - " + SCENE NOM + " - " + the path.
QString DesignCaption(const DesignLocation &design);
QString LoadedDesignCaption(const DesignLocation &design, const QString &sceneryName);

} // namespace veldrin
