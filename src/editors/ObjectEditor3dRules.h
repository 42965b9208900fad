#pragma once

// The tests of the 3D object editor's OK, without widgets: the dialog tests
// the values typed into it with them, the design check the values an object
// holds.

#include "EditorRules.h"

#include <QString>
#include <functional>
#include <vector>

namespace veldrin {

// The texts OK tests, as the dialog's fields hold them.
struct Object3dOkTexts
{
    int typeClass = 3;    // 1 built-in shape, 2 catalogue macro, 3 macro file
    int entry = -1;       // the catalogue entry (a shape's decides whether it has a total height)
    QString length;       // a shape's sizes
    QString width;
    QString floor;
    QString total;
    QString scale;        // a catalogue macro's scale
    QString userScale;    // a macro file's scale
    QString path;         // the macro file ("@" and its path, or the path alone)
    QString heading;
    QString range;
    int rangeUnit = 0;    // the range's unit item (metres, feet, kilometres, nautical miles)
    QString altitude;
};

// The control names of the texts.
namespace object3d_controls {
inline constexpr const char *kLength = "TextLongueur";
inline constexpr const char *kWidth = "TextLargeur";
inline constexpr const char *kFloor = "TextHauteur1";
inline constexpr const char *kTotal = "TextHauteur2";
inline constexpr const char *kScale = "TextTaille";
inline constexpr const char *kUserScale = "txtUserScale";
inline constexpr const char *kPath = "Text1";   // its refusal leaves the focus where it is
inline constexpr const char *kHeading = "TextOrientation";
inline constexpr const char *kRange = "TextRange";
inline constexpr const char *kAltitude = "TextAltitude";
} // namespace object3d_controls

// A number's whole part as text ("0" for none).
QString Object3dIntegerPart(double value);

// Runs OK's tests in their order on `texts`, which become what OK shows (a
// tested integer's whole part, the fields of other classes emptied, "@"
// before the macro file, an empty range "0", the altitude's whole part).
// Each refusal (control, message in English or French) is added to `out`;
// with `all` false the tests stop at the first. `fileFound` tells whether
// the macro file's path names a file.
void CheckObject3dOk(Object3dOkTexts &texts, bool french, const std::function<bool(const QString &path)> &fileFound,
                     bool all, std::vector<Refusal> &out);

// The texts the dialog opens with for an object's rows: its class and entry
// as its TYPE gives them, a relative macro path taken from `designFolder`.
Object3dOkTexts Object3dOpeningTexts(const PropertyTable &rows, const QString &designFolder);

} // namespace veldrin
