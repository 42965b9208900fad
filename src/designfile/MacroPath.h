#pragma once

#include <QString>

namespace veldrin {

// The existing file `name` in `folder`, found without regard to letter case; a
// name may hold several components separated by "/". Empty when there is none.
QString FindFileIgnoringCase(const QString &folder, const QString &name);

// The TYPE of a 3D object as read from a design file. A macro reference ("@" and
// a path) is made absolute:
// - "@/..." is already absolute and stays as it is while the file exists; when
//   it does not (the design was moved without its old folder), the file name
//   is looked up in the design folder, then in the macro folder, without
//   regard to letter case, and `found` (when given) is set to the file used;
// - a Windows path of an older design ("@C:\..." or "@\...") is looked up by its
//   file name in the design folder, then in the macro folder, without regard to
//   letter case; it stays as it is when neither has it;
// - any other path is relative to the design folder ("\" read as "/"), and its
//   components are matched without regard to letter case when the file exists
//   with other case.
// Other types are returned unchanged.
QString ResolveMacroType(const QString &type, const QString &designFolder, const QString &macroFolder,
                         QString *found = nullptr);

// The TYPE of a 3D object as a design file in `folder` writes it: a macro file
// in that folder or below it is named relative to it ("@api/tower.api"), so
// that the folder can be moved or copied with its macro files. Other types are
// returned unchanged.
QString PortableMacroType(const QString &type, const QString &folder);

// The message of a macro file that was not where the design said.
QString MacroFoundElsewhereText(const QString &written, const QString &found);

} // namespace veldrin
