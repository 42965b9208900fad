#pragma once

// The editors of the design-wide sections, opened from the Sections menu: the
// general and scene settings, the source includes and the exclusion areas.
// Each works on a copy of the sections; OK writes it as one change of the
// design, Cancel leaves the design as it was.

#include "DialogKit.h"
#include "settings/Preferences.h"

#include <QString>

#include <functional>

namespace veldrin {

class DesignSession;

// What the section editors need to know beyond the sections themselves.
struct SectionContext
{
    int fsVersion = int(FsVersion::FS2000);           // the FSVersion preference (an FsVersion code)
    QString fsDirectory;         // the simulator's folder (magnetic grid, Scenery.cfg)
    QString designFolder;        // where include and macro files must lie
    // Opens a file of the design folder in the configured text editor.
    std::function<void(const QString &path)> editFile = {};

    bool fs2000OrLater() const { return fsVersion >= int(FsVersion::FS2000); }
};

SectionContext SectionContextOf(DesignSession &session);

// Each returns whether the user confirmed with OK.
bool OpenGeneralEditor(const DialogServices &services, DesignSession &session, QWidget *parent);
bool OpenIncludesEditor(const DialogServices &services, DesignSession &session, QWidget *parent);
bool OpenExclusionEditor(const DialogServices &services, DesignSession &session, QWidget *parent);

} // namespace veldrin
