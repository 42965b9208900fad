#pragma once

// The lines, title and captions of the object list dialog (Sections menu): one
// line per object of a kind, object n at line n.

#include "model/ObjectKind.h"

#include <QString>
#include <QStringList>

namespace veldrin {

class SceneryDocument;

// Every object of the kind, one line each: n + "  -  " + what names the object
// (fuel: the single line "1  -  " + its comment when the design has one).
// Catalogue names of 3D objects follow the language.
QStringList ObjectListLines(const SceneryDocument &doc, ObjectKind kind, int language);

// "Polygon selection", "Road/line selection", ... "Ndb selection".
QString ObjectListTitle(ObjectKind kind);

// The dialog's captions: French for language 1, English otherwise.
struct ObjectListCaptions
{
    QString select;
    QString edit;
    QString cancel;
    QString help;
    QString header;   // the list's column header
};
ObjectListCaptions ObjectListTexts(int language);

// The help topic of the dialog's Help button and F1.
inline constexpr int ObjectListHelpTopic = 350;

} // namespace veldrin
