#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>

namespace veldrin {

// What source generation leaves for the build steps and the View menu. One
// instance lives for the program run; each generation refills it.
struct GenerationState
{
    QString sourceName;          // "lfpg.tvx" for the design lfpg.vdn
    QString bglName;             // "lfpg.bgl"
    QString xclName;             // "lfpg.xcl"
    QString sourcePath, bglPath, xclPath;   // design folder, "/", the name
    QString exclusionFileName;   // ExclusionFileName() when SCENE EXCLUSION is set
    QString exclusionBglPath;    // design folder, "/", exclusionFileName; or empty
    QString fieldAltitudeText;   // SCENE ALTITUDE in metres, plain form
    qint64 generalRangeKm = 0;   // GENERAL RANGE in km, halves to even
    double headerHalfSize = 0;   // half of SCENE PAYSAGE c3, degrees
    int progressPercent = 0;     // in steps of 10
    QString progressMode;        // "load", "gen", "comp" or "unpack"
    bool lastBuildOk = false;    // set by a successful assembly
    bool quietBuild = false;     // set by the commands that generate or assemble
    QString buildStatusText;     // status read back from the assembler's log
    // True only after a generation wrote and closed the whole source file; a
    // failed generation clears it so that no build step runs on an old or
    // partial source.
    bool sourceWritten = false;
    // The files the build reads (the design, its include and macro files):
    // no output of the build may be one of them.
    QStringList inputs;
};

// Target simulators, as the FSVersion preference counts them.
inline constexpr int kFs51 = 0, kFs95 = 1, kFs98 = 2, kFs2000 = 3, kCombatFs = 4;

// What generation needs from outside the document: the design's file, the
// program folder, the preferences it reads, and the clock of the header.
struct GenerationSettings
{
    QString designFolder;        // folder of the design file (its short form)
    QString designTitle;         // file name of the design ("lfpg.vdn")
    QString programFolder;       // holds the api folder of the shipped macros
    int fsVersion = kFs2000;     // FSVersion preference
    bool autoSave = false;       // AutoSaveFlag preference
    std::function<bool()> saveDesign;   // the File Save command, run first when autoSave
    QString compilerPath;        // COMPILERDirectory preference: the FreeSC compiler (FSC.EXE) wants a quoted "&"
    QDateTime timestamp;         // date and time of the header; invalid: now
    QLocale locale = QLocale::system();  // long date and time formats of the header

    bool fs2000OrLater() const { return fsVersion >= kFs2000; }
};

} // namespace veldrin
