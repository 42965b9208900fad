#pragma once

#include <QString>
#include <QStringView>

namespace veldrin {

// Text taken from the design and written into the assembler source. The source
// is line oriented, ";" starts a comment, parentheses close commands and double
// quotes enclose strings, so none of these may reach it from a design value.
// Every writer passes design text through these functions.

// Free text (author, names, comments, parameter lists): a double quote becomes
// "'", ";" becomes ",", "(" and ")" become "{" and "}", and every line break,
// tab or other control character becomes a blank.
QString SourceText(QStringView text);

// A text cell written as one word: each blank becomes "_", each line break
// (CR, LF or CR LF) becomes "~", then the rest as SourceText.
QString SourceWord(QStringView text);

// A text written as one line of a settings file such as Scenery.cfg: every
// line break, tab or other control character becomes a blank, so that the text
// cannot end its line or start another one. Blanks around it are removed.
QString ConfigText(QStringView text);

// Folders and file names cannot be changed without naming another file, so
// they are refused instead: true when the path holds none of blank, tab, ";",
// "(", ")", double quote or a control character, and is not empty.
bool IsSourceSafePath(QStringView path);

// The message that refuses a folder (or file) the source must name.
QString UnsafeFolderMessage(QStringView folder);
QString UnsafeFileMessage(QStringView file);

} // namespace veldrin
