#pragma once

#include <QString>
#include <QStringView>

namespace veldrin {

// Text taken from the design and written into the assembler source. The source
// is line oriented, ";" starts a comment, parentheses close commands and double
// quotes enclose strings, so none of these may reach it from a design value.
// Every writer passes design text through these functions.

// The source is written in the single-byte code page of design files
// (Windows-1252): the byte of a character, "?" for one the code page lacks,
// and the character of a byte.
char SourceByte(char16_t c);
QChar SourceChar(unsigned char b);

// Free text (author, names, comments, parameter lists): a double quote becomes
// "'", ";" becomes ",", "(" and ")" become "{" and "}", and every line break,
// tab or other control character becomes a blank.
QString SourceText(QStringView text);

// Whether SourceText writes a character as another one that is not a blank:
// a double quote, ";", a parenthesis, or a character the code page lacks
// (written "?"). Line breaks, tabs and other control characters become
// blanks, which change nothing a reader of the text would miss.
bool SourceTextReplaces(QChar c);

// A text cell written as one word: each blank becomes "_", each line break
// (CR, LF or CR LF) becomes "~", then the rest as SourceText.
QString SourceWord(QStringView text);

// A text written as one line of a settings file such as Scenery.cfg: every
// line break, tab or other control character becomes a blank, so that the text
// cannot end its line or start another one. Blanks around it are removed.
QString ConfigText(QStringView text);

// Folders and file names cannot be changed without naming another file, so
// they are refused instead. A path written bare, as one word among the
// arguments of a command: true when it holds none of blank, tab, ";", "(",
// ")", double quote, a control character or a character the source's code
// page (Windows-1252) lacks, and is not empty.
bool IsSourceSafePath(QStringView path);

// A path written between double quotes (the exclusion BGL of GenExcl): blanks
// are part of the string there, so they are accepted. Refused still: the
// double quote, which would end the string; ";", which starts a comment
// wherever it stands; "(" and ")", because the assembler reads a command up
// to its closing parenthesis without regard to quotes (the source turns them
// into braces even inside the quoted ATIS text); line breaks, tabs and other
// control characters, which end or split the line; characters outside
// Windows-1252; and the empty path.
bool IsQuotedSourceSafePath(QStringView path);

// How the source names a file that the design names, given the design's
// folder (the folder the assembler runs in). `file` is a path relative to
// that folder or an absolute path.
// - The absolute path when it can be written bare: every design in an
//   ordinary folder names its files this way.
// - Otherwise, for a file inside the design's folder, its path relative to
//   that folder when that can be written bare (a design in "~/My Sceneries/").
// - Otherwise empty: the source cannot name the file. A file outside the
//   design's folder is never named relatively. Without a design folder (a
//   design not saved yet) the file is taken as it is.
QString SourceFileName(QStringView file, QStringView designFolder);

// The absolute path of `file` as SourceFileName reads it: relative paths lie
// in the design's folder.
QString DesignFilePath(QStringView file, QStringView designFolder);

// The message that refuses a folder (or file) the source must name.
QString UnsafeFolderMessage(QStringView folder);
QString UnsafeFileMessage(QStringView file);
// The message that refuses a path the source writes between double quotes.
QString UnsafeQuotedPathMessage(QStringView path);

} // namespace veldrin
