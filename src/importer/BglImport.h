#pragma once

// Importing a compiled BGL scenery file: the outside disassembler turns it into
// TORVEX source files, which the source import reads into one new design.

#include "ImportState.h"

#include "model/Interaction.h"
#include "model/ProcessRunner.h"

#include <QString>
#include <QStringList>

namespace veldrin {

class SceneryDocument;

inline constexpr char kBglImportFailedText[] =
    "BGL Import Failed for Unknown Reason.  Run External Disassembler alone to diagnose problems.";
inline constexpr char kBglImportFailedTitle[] = "Veldrin Error";

struct BglImportSettings
{
    QString disassemblerPath;   // the DISASSEMBLERDirectory preference
    int pauseMs = 1500;         // pause after the disassembler ended
    int timeLimitMs = -1;       // the disassembler is stopped after this time; below 0: no limit
                                // (ToolTimeLimitMs of the preferences)
    int language = 0;           // the Language preference, for the texts that have a French form
};


struct BglImportResult
{
    bool ran = false;           // the disassembler ran (whether or not it wrote files)
    QStringList sources;        // the source files it wrote, in the order read
    int sourcesWithErrors = 0;  // of those, the ones the source import stopped on
    bool ok() const { return ran && !sources.isEmpty() && sourcesWithErrors == 0; }
};

// The disassembler's arguments: the BGL file, the folder it writes into, "/F".
QStringList DisassemblerArguments(const QString &bglPath, const QString &outputFolder);
// The disassembler's request with those arguments, the BGL and the folder
// marked as paths.
ProcessRequest DisassemblerRequest(const QString &disassemblerPath, const QString &bglPath,
                                   const QString &outputFolder);

// Imports a BGL file into the open design: completes its defaults, names the
// file in GENERAL COMMENT1, runs the disassembler into a private temporary
// folder (so that no file of an earlier run can mix in) and reads every ".tvm"
// file it leaves, in name order, with the same import state. Messages go to the
// sink, "Loading BGL: " and the reading to the progress.
// A disassembler stopped at the time limit, by Cancel or because this program
// was told to stop is named with the reason and nothing it left is read; the
// temporary folder goes in every case before a stop signal ends the program.
// One ended by a signal adds that to the message about a missing output.
BglImportResult ImportBgl(SceneryDocument &doc, ImportState &state, const QString &bglPath,
                          const BglImportSettings &settings, ProcessRunner &runner, MessageSink &sink,
                          Progress &progress);

// The command once the file is chosen: the design becomes a new, modified one
// (cleared, with its defaults) and the BGL is imported into it.
BglImportResult ImportBglAsNewDesign(SceneryDocument &doc, ImportState &state, const QString &bglPath,
                                     const BglImportSettings &settings, ProcessRunner &runner,
                                     MessageSink &sink, Progress &progress);

// The new design's file: "New.vdn" in the BGL file's folder; and the caption
// of the window, "Imported " + the BGL file's name.
QString BglImportDesignPath(const QString &bglPath);
QString BglImportCaption(const QString &bglPath);

} // namespace veldrin
