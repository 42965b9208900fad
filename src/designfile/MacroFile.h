#pragma once

// Macro (API) files of 3D objects: the description header, the footprint drawn on
// the map, and the texture files a design needs.

#include "model/FileAccess.h"
#include "model/Interaction.h"
#include "model/MacroDescription.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace veldrin {

class SceneryDocument;

// The dialog shown when a 3D object's macro file cannot be opened.
inline constexpr char MissingMacroTitle[] = "User API File Not Found...";
inline constexpr char MissingMacroText[] = "Error - User API File Not Found:";
inline constexpr char MissingMacroHint[] = "Click Browse to find this file, or OK to continue.";

// Asks the user about a macro file that cannot be opened (the dialog above, with
// the buttons "&Ok" and "&Browse"). Returns the file picked with Browse, or an
// empty text for Ok.
class MissingMacroHandler
{
public:
    virtual ~MissingMacroHandler() = default;
    virtual QString locateMissingMacro(const QString &path) = 0;
};

// Where messages about a macro file are filed (the design file and the line of
// the object's TYPE row while loading).
struct MacroMessageOrigin
{
    QString file;
    int line = 0;
};

// Macro files larger than this are not read.
inline constexpr qint64 MaxMacroFileBytes = FileLimit::Macro;

// Fills a description from the header comment lines of a macro file. The
// description is reset first; a file that does not exist leaves it reset.
void ReadMacroHeader(const QString &path, MacroDescription &description);
void ReadMacroHeaderText(QByteArrayView bytes, MacroDescription &description);

// The footprint of a macro file's geometry, its points multiplied by the map scale.
struct MacroFootprint
{
    FootprintSlot slot;      // 401 points, numbered 0 to 400
    int pointsRead = 0;
    int faces = 0;
    bool sizeBox = false;    // the first line declares the size instead
};
MacroFootprint ReadMacroFootprint(QByteArrayView bytes, double scale);

// Reads the macro file named by TYPE c1 (without its "@") of 3D object n: takes
// the next footprint slot (TYPE c2), fills it (c3 points, c4 faces) and the
// object's MacroDescription. A file that cannot be opened goes to the handler, or
// without one becomes a message. Returns true when the file was read.
bool ReadMacroFile(SceneryDocument &doc, int n, MessageSink &sink, MissingMacroHandler *missing = nullptr,
                   const MacroMessageOrigin &origin = {});

// Makes doc.macroReader read macro files with ReadMacroFile (pasting a macro
// object reads its file again). The sink and the handler must outlive the
// document's use of the hook.
void InstallMacroReader(SceneryDocument &doc, MessageSink &sink, MissingMacroHandler *missing = nullptr);

// The texture files a design uses: road textures, polygon textures, the textures
// of catalogue objects and those that macro files declare.
QStringList CollectDesignTextures(const SceneryDocument &doc);

} // namespace veldrin
