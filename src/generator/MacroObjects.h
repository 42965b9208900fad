#pragma once

// How 3D objects drawn by macro files are written: the catalogue's macro files,
// their scale factors and headings, and the tree and &T parameters.

#include <QString>
#include <QStringView>

namespace veldrin {

// The file stem of a catalogue macro code in upper case: "CHEMINE" and the last
// character for the chimneys (&CHEMINEE1 -> CHEMINE1), otherwise the code
// without its "&" (&HANGAR1 -> HANGAR1).
QString CatalogueMacroStem(QStringView code);

// The factor by which a catalogue macro's TAILLE is multiplied (code in upper
// case); 1 for the codes the table does not name.
double CatalogueMacroFactor(QStringView code);

// The heading written for a catalogue macro: the integer part of the object's
// orientation, turned for the macros that are drawn facing another way.
double CatalogueMacroHeading(QStringView code, double orientation);

// The tree macros, whose trees face the sun of the hemisphere they stand in.
bool IsTreeMacro(QStringView code);

// The &T code of the number in its second parameter: 1 to 36, empty otherwise.
QString TCode(double number);

} // namespace veldrin
