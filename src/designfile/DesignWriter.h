#pragma once

// Saving the open document into its design file.

#include "DesignLocation.h"

#include "model/Interaction.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace veldrin {

class SceneryDocument;

struct SaveOptions
{
    int fsVersion = 3;   // Preferences FSVersion: the FS2000 section is written from 3 on
    // The folder of the file written: macro files in it or below it are named
    // relative to it. SaveDesign sets it from the design's path.
    QString designFolder;
};

// The filter of the save-file dialog.
inline constexpr char DesignFileFilter[] = "Veldrin (*.vdn)|*.vdn|All files (*.*)|*.*";

// The header comment: the file name, 7 blanks, the date and time in the user's
// short formats, 7 blanks and the version ("; " is written before it).
QString DesignHeaderText(const QString &fileName, const QDateTime &when = QDateTime::currentDateTime());

// The whole design file: the header line (`header` after "; "), the sections in
// their order, "FIN". Writing does not change the document. Characters that the
// file's code page cannot hold are written as "?" and counted in `replaced`.
QByteArray WriteDesignBytes(const SceneryDocument &doc, const QString &header, const SaveOptions &options,
                            int *replaced = nullptr);

// Writes the document to the design's path through a temporary file that replaces
// the previous file only when everything was written, then clears Modified. On
// failure the previous file stays whole, Modified stays set, and the message says
// why ("The file <path> doesn't exist." when its folder cannot be found).
bool SaveDesign(SceneryDocument &doc, const DesignLocation &design, const SaveOptions &options, MessageSink &sink);

// Asks for the path to save to (the save-file dialog with DesignFileFilter,
// asking before overwriting and before creating a file). Returns the chosen full
// path, or an empty text when the user cancels.
class SavePathChooser
{
public:
    virtual ~SavePathChooser() = default;
    virtual QString chooseSavePath(const DesignLocation &current) = 0;
};

enum class SaveOutcome { Saved, Cancelled, Failed };

// A design is saved only under a ".vdn" name, so that a source, a BGL file or a
// log is never replaced by a design: ".vdn" is added to a name that ends
// otherwise ("extra.tvx" -> "extra.tvx.vdn"); a name ending in ".vdn" in any
// letter case is kept.
QString WithDesignExtension(const QString &path);

// Save As: asks for a path (WithDesignExtension applied); on a choice the design
// takes that path (DesignPath,
// DesignTitle, DesignFolder) and is saved. The caller then sets the caption
// (DesignCaption) and adds the path to the recent list unless the outcome is
// Cancelled. Cancelling changes nothing.
SaveOutcome SaveDesignAs(SceneryDocument &doc, DesignLocation &design, SavePathChooser &chooser,
                         const SaveOptions &options, MessageSink &sink);

// Save: Save As for the untitled design, otherwise SaveDesign.
SaveOutcome SaveCommand(SceneryDocument &doc, DesignLocation &design, SavePathChooser &chooser,
                        const SaveOptions &options, MessageSink &sink);

} // namespace veldrin
