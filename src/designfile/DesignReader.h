#pragma once

// Loading a design file into the open document.

#include "DesignLocation.h"
#include "VdnFormat.h"
#include "VdnSyntax.h"

#include "model/FileAccess.h"
#include "model/Interaction.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <functional>

namespace veldrin {

class MissingMacroHandler;
class SceneryDocument;
struct Preferences;

// FSVersion of the preferences: 3 is FS2000; 4 (Combat Flight Simulator) counts
// as "FS2000 or later" where the design file says so.
inline constexpr int FsVersionFs2000 = 3;

struct LoadOptions
{
    int fsVersion = FsVersionFs2000;  // Preferences FSVersion
    bool autoBackup = false;          // Preferences AutoBackupFlag
    QString fsDirectory;              // Preferences FSDirectory, for its Scenery.cfg
    QString macroDirectory;           // Preferences MACRODirectory, for older macro paths
    bool readMacroFiles = true;       // read the macro file of every "@" 3D object
    Progress *progress = nullptr;     // the "Loading VDN : " progress display
    MissingMacroHandler *missingMacro = nullptr;  // none: a missing macro file is a message
    // Deletes the auto-backup copy into the desktop's trash; QFile::moveToTrash
    // when not set.
    std::function<bool(const QString &)> moveToTrash;
};

// The options the preferences give.
LoadOptions LoadOptionsFrom(const Preferences &prefs);

struct LoadResult
{
    bool success = false;    // the whole design was read
    bool fileRead = false;   // the file could be opened and read (some lines may have been refused)
    int lines = 0;           // lines read
    bool fs2000Read = false; // the file holds an FS2000 section
    QString backupKept;      // the auto-backup copy left beside the file when the trash failed
};

// The design file messages.
inline constexpr char AutoBackupFailedText[] = "WARNING - Auto Backup of this file failed...";
inline constexpr char LoadFailedText[] = "Loading VDN File Failed In LectureFileVdn..";
inline constexpr char LineErrorText[] = "In MemoLigneVdn... Error: ";
inline constexpr char LineErrorTitle[] = "Veldrin Error";
// A file in which no section of a design is found (%1: its path).
inline constexpr char NotADesignText[] =
    "%1 is not a Veldrin design file: no section of a design was found in it. Nothing was loaded.";
// A design file larger than this is not read.
inline constexpr qint64 MaxDesignFileBytes = FileLimit::Design;

// Loads the design file: clears the document's Modified flag, backs the file up
// when asked, and reads it (LectureFileVdn). The caller sets the window caption
// (DesignCaption, then LoadedDesignCaption on success), empties the background map
// of the preferences, and on success adds the file to the recent list and loads
// its view state. Every message (each with the file and, for a line, its number)
// goes to the sink, and loading goes on after each.
LoadResult ChargerFileVdn(SceneryDocument &doc, const DesignLocation &design, const LoadOptions &options,
                          MessageSink &sink);

// Clears the document and reads the whole file, then looks up the scenery's layer
// and completes the defaults.
LoadResult LectureFileVdn(SceneryDocument &doc, const DesignLocation &design, const LoadOptions &options,
                          MessageSink &sink);

// The same on the bytes of a design file already in memory.
LoadResult ReadDesignBytes(SceneryDocument &doc, QByteArrayView bytes, const DesignLocation &design,
                           const LoadOptions &options, MessageSink &sink);

// The next line that has words; false at the end of the file.
bool LectureLigneVdn(VdnLineReader &reader, VdnWords &words);

// What MemoLigneVdn keeps from one line to the next.
struct VdnReadState
{
    // where the lines come from
    MessageSink *sink = nullptr;
    QString file;                  // named in messages
    QString designFolder;          // relative macro paths start here
    QString macroFolder;
    bool readMacroFiles = true;
    MissingMacroHandler *missingMacro = nullptr;

    // the current section and object
    const SectionFormat *section = nullptr;
    bool fs2000 = false;
    int object = 0;                // 0 while the current object was refused
    int macroLines = 0;            // VISUEL lines read

    // what reading found
    std::array<bool, ObjectKindCount> refused{};  // the kind's capacity message was given
    QString refusal;               // the first capacity message
    bool fs2000Read = false;
    int sectionsRead = 0;          // lines that started a section
};

// Applies one line (its words) to the document.
void MemoLigneVdn(SceneryDocument &doc, const VdnWords &words, VdnReadState &state);

// The layer of the area titled `sceneryName` (compared in upper case) in a
// Scenery.cfg file, or 0.
int SceneryCfgLayer(const QString &sceneryCfgPath, const QString &sceneryName);

// Copies the file to "AutoSafe " + its name beside it and deletes the copy into
// the trash. When the trash cannot take it, the copy stays and the messages say
// so; returns the path of a copy that stayed.
QString AutoBackupDesign(const DesignLocation &design, const LoadOptions &options, MessageSink &sink);

} // namespace veldrin
