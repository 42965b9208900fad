#pragma once

// Registering the built scenery in the simulator's Scenery.cfg (FS2000): its
// area entry with title, layer, folder and the optional Exclude and Flatten
// lines, and the same entry in the side file the user can paste by hand.
//
// The user's Scenery.cfg is never lost: it is backed up first, the new content
// is written whole to scenerytmp.cfg beside it and read back, and only then
// does it replace the original in one rename. Lines outside the scenery's own
// area keep their bytes and line ends. Any failure leaves the original as it
// was and says what failed.

#include "model/Interaction.h"
#include "model/PropertyRows.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace veldrin {

struct GenerationState;
struct Preferences;

inline constexpr char kSceneryCfgName[] = "Scenery.cfg";
inline constexpr char kSceneryTmpName[] = "scenerytmp.cfg";
inline constexpr char kSceneryCfgErrorTitle[] = "Veldrin Error";
inline constexpr char kSceneryCfgBackupFailedText[] = "WARNING - Auto Backup of this file failed...";
inline constexpr char kSceneryCfgAccessText[] =
    "ERROR - Cannot edit Scenery.CFG file due to file access problem.  File may be write protected.  "
    "New Scenery.CFG file is saves as SceneryTMP.CFG";
// The two lines that open the entry file, before an empty line and the entry.
inline constexpr char kEntryFileLine1[] = "SCENERY.CFG Entries for Scenery Created with Veldrin v2.60";
inline constexpr char kEntryFileLine2[] =
    "Caution - Layer Number in your file will likely be different - Read Installation Instructions";

// "ERROR - Cannot Edit Scenery.CFG file in <folder>, File Not Found. ..."
QString SceneryCfgNotFoundText(const QString &fsDirectory);
// "ERROR - Layer mismatch - ..." for the design's layer and the layer found.
QString LayerMismatchText(int layer, int foundLayer);

// The file operations of the edit, replaceable so that tests can make one fail.
struct SceneryCfgFiles
{
    // Writes the whole file and checks it by reading it back; false with the
    // reason when it cannot. Default: write, flush to the disk, read back.
    std::function<bool(const QString &path, const QByteArray &bytes, QString &error)> write;
    // Puts `from` in the place of `to` in one step. Default: rename over it.
    std::function<bool(const QString &from, const QString &to, QString &error)> replace;
    // Moves a file into the desktop's trash. Default: QFile::moveToTrash.
    std::function<bool(const QString &path)> moveToTrash;
};

struct SceneryCfgOptions
{
    QString fsDirectory;      // FSDirectory preference: holds Scenery.cfg
    QString bglDirectory;     // BGLDirectory preference: the scenery's folder ("Local=")
    bool autoEdit = true;     // AutoEditScenery preference: replace Scenery.cfg, else leave scenerytmp.cfg
    QString xclPath;          // the entry file (GenerationState::xclPath); empty: none
    SceneryCfgFiles files;    // empty members take the defaults
};

SceneryCfgOptions SceneryCfgOptionsFrom(const Preferences &prefs, const GenerationState &state);

enum class SceneryCfgResult {
    Replaced,        // Scenery.cfg holds the entry
    WrittenBeside,   // AutoEditScenery is off: scenerytmp.cfg holds the new content
    NotFound,        // no Scenery.cfg in the simulator's folder; nothing written
    LayerMismatch,   // the title is registered with another layer; nothing written
    Failed,          // reading, writing, backing up or replacing failed; Scenery.cfg is as it was
};

// The Scenery.cfg of the simulator's folder, its name matched without regard
// to letter case; empty when there is none.
QString FindSceneryCfg(const QString &fsDirectory);

// True when the file holds an area titled `title` (compared in upper case,
// without surrounding blanks) with a layer; `layer` is then that layer.
// Otherwise false with the highest layer of the file, or 99 when the file
// cannot be read.
bool FindSceneryByTitle(const QString &sceneryCfgPath, const QString &title, int &layer);

// "[Area." + layer in three digits + "]".
QString SceneryAreaHeader(int layer);

// The lines of the area entry (header, Title, Layer, Active, Local, Exclude,
// Flatten.0). Texts from the design and the preferences are kept on their line.
QStringList SceneryCfgEntry(const QString &title, int layer, const Fs2000Settings &fs, const QString &bglDirectory);

// Writes the entry of the scenery titled `title` into Scenery.cfg (EditSceneryCfg):
// the plan below, the entry file, then the plan applied.
// When the title is not registered yet, `layer` becomes the highest layer of
// the file + 1. Every message goes to the sink. A Scenery.cfg that is there
// but is no regular file (a folder, a FIFO) is not found, with a second line
// that says what it is.
SceneryCfgResult EditSceneryCfg(const QString &title, int &layer, const Fs2000Settings &fs,
                                const SceneryCfgOptions &options, MessageSink &sink);

// The edit in two steps, so that the scenery is registered only once its
// files are installed: the plan reads Scenery.cfg and works out the layer, the
// entry and the new content (saying why when it cannot: no Scenery.cfg, a
// layer mismatch, a read failure) and writes nothing; applying it backs
// Scenery.cfg up and replaces it (or leaves scenerytmp.cfg beside it). When
// Scenery.cfg changed in between, the edit is worked out again from what is
// there then (and the entry file, when one is named, written again).
struct SceneryCfgPlan
{
    bool ready = false;
    SceneryCfgResult refusal = SceneryCfgResult::Failed;   // when not ready
    QString cfg;               // the Scenery.cfg found
    QString title;
    Fs2000Settings fs;
    QString bglDirectory;
    QByteArray original;       // its bytes when the plan was made
    int layer = 0;             // the scenery's layer (a new one when the title is not registered)
    int foundLayer = 0;        // the layer registered for the title, or the highest layer
    bool mismatch = false;
    QStringList entry;
    QByteArray content;
};

struct SceneryCfgApplied
{
    SceneryCfgResult result = SceneryCfgResult::Failed;
    int layer = 0;                 // the layer the new content gives the scenery
    bool contentWritten = false;   // scenerytmp.cfg was written (it stays when the replacement failed)
};

SceneryCfgPlan PlanSceneryCfgEdit(const QString &title, int layer, const Fs2000Settings &fs,
                                  const SceneryCfgOptions &options, MessageSink &sink);
SceneryCfgApplied ApplySceneryCfgEdit(const SceneryCfgPlan &plan, const SceneryCfgOptions &options,
                                      MessageSink &sink);
// Writes the entry file: its two opening lines, an empty line and the entry.
// False, after a message, when it cannot be written.
bool WriteSceneryEntryFile(const QString &path, const QStringList &entry, MessageSink &sink);

// Backs a file up before it is replaced: copies it to "AutoSafe " + its name
// beside it and moves that copy into the desktop's trash. When the trash cannot
// take it the copy stays beside the file and the messages say so. A file that
// does not exist needs no backup.
struct BackupResult
{
    bool ok = false;     // a backup exists (in the trash or beside the file), or none was needed
    QString keptCopy;    // the copy left beside the file when the trash failed
};
BackupResult BackupToRecycleBin(const QString &path, MessageSink &sink,
                                const std::function<bool(const QString &)> &moveToTrash = {});

} // namespace veldrin
