/*
 * Turns design text into text the assembler source can carry, and decides which paths the source
 * can name. SourceText and SourceWord rewrite the characters that would end a string, start a
 * comment or close a command. The path checks refuse a path instead of rewriting it, since a
 * changed path would name another file. SourceFileName tries the absolute path first and then a
 * path relative to the design's folder; the message functions word the refusals that SourceWriter
 * reports.
 */
#include "SourceText.h"

#include "designfile/Cp1252.h"
#include "model/FileAccess.h"

#include <QDir>

namespace veldrin {

namespace {

bool isBreaking(QChar c)
{
    // These are the characters SourceText rewrites in free text; in a path they are refused
    // instead.
    return c == u'"' || c == u';' || c == u'(' || c == u')' || c.unicode() < 0x20 || c.unicode() == 0x7f;
}


bool inCodePage(QChar c)
{
    // A literal "?" counts as present even though SourceByte gives "?" for it too; only a "?" that
    // stands for a character Windows-1252 lacks is refused.
    return c == u'?' || SourceByte(c.unicode()) != '?';
}

// A path that names its file when written: not empty, no character that ends
// or splits a command, nothing the code page would turn into "?".
bool isWritablePath(QStringView path, bool blanksAllowed)
{
    if (path.isEmpty())
        return false;
    for (QChar c : path)
        if ((c == u' ' && !blanksAllowed) || isBreaking(c) || !inCodePage(c))
            return false;
    return true;
}

QString withoutFinalSlash(QStringView folder)
{
    // size() > 1 keeps a lone "/" as the root: "/a//" becomes "/a", and "/" stays "/".
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder.toString();
}


} // namespace

char SourceByte(char16_t c)
{
    const int b = Cp1252Byte(c);
    // Cp1252Byte gives a negative value for a character outside the code page, which is then
    // written as "?".
    return b < 0 ? '?' : char(b);
}

QChar SourceChar(unsigned char b)
{
    // Decodes the one byte as Windows-1252 and takes its single character; SourceWriter::text
    // reads its buffer back through this.
    return DecodeCp1252(QByteArrayView(reinterpret_cast<const char *>(&b), 1)).at(0);
}

QString SourceText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'"': out += u'\''; break;
        case u';': out += u','; break;
        case u'(': out += u'{'; break;
        case u')': out += u'}'; break;
        default:
            // Characters outside the code page pass here unchanged; SourceWriter turns them into
            // "?" only when it stores bytes.
            out += (c.unicode() < 0x20 || c.unicode() == 0x7f) ? QChar(u' ') : c;
        }
    }
    return out;
}

bool SourceTextReplaces(QChar c)
{
    return c == u'"' || c == u';' || c == u'(' || c == u')' || (c.unicode() >= 0x80 && !inCodePage(c));
}

QString SourceWord(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // CR LF counts as one break: "a\r\nb" gives "a~b", not "a~~b"; a lone CR or LF also gives
        // one "~".
        if (c == u'\r') {
            out += u'~';
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += u'~';
        } else if (c == u' ') {
            out += u'_';
        } else {
            out += c;
        }
    }
    // Blanks are already "_" here, so SourceText only replaces quotes, ";", parentheses and the
    // remaining control characters; a tab still becomes a blank.
    return SourceText(out);
}

QString ConfigText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        out += (c.unicode() < 0x20 || c.unicode() == 0x7f) ? QChar(u' ') : c;
    // Trimming runs after control characters became blanks, so a leading tab or a trailing line
    // break goes as well.
    return out.trimmed();
}

bool IsSourceSafePath(QStringView path)
{
    return isWritablePath(path, false);
}

bool IsQuotedSourceSafePath(QStringView path)
{
    return isWritablePath(path, true);
}

QString DesignFilePath(QStringView file, QStringView designFolder)
{
    // An empty file, a missing design folder or an absolute path is returned as given.
    if (file.isEmpty() || designFolder.isEmpty() || QDir::isAbsolutePath(file.toString()))
        return file.toString();
    return withoutFinalSlash(designFolder) + u'/' + file.toString();
}

QString SourceFileName(QStringView file, QStringView designFolder)
{
    const QString absolute = DesignFilePath(file, designFolder);
    if (IsSourceSafePath(absolute))
        return absolute;
    // Without a design folder there is no relative form to try, so an unsafe absolute path cannot
    // be named.
    if (designFolder.isEmpty())
        return {};
    // The assembler runs in the design's folder: a file there is found by the
    // rest of its path, which holds none of the folder's blanks.
    const QString relative = RelativePathInside(absolute, designFolder.toString());
    // An unsafe or empty relative path also gives empty text, the caller's sign that the file
    // cannot be named.
    return IsSourceSafePath(relative) ? relative : QString();
}

QString UnsafeFolderMessage(QStringView folder)
{
    return QStringLiteral("The folder \"%1\" cannot be named in the TORVEX source: a folder written "
                          "there may not be empty nor hold a blank, \";\", a parenthesis or a quote. "
                          "Move the files to a folder without these characters.")
        .arg(folder);
}

QString UnsafeFileMessage(QStringView file)
{
    return QStringLiteral("The file name \"%1\" cannot be written in the TORVEX source: it may not "
                          "hold a blank, \";\", a parenthesis or a quote.")
        .arg(file);
}

QString UnsafeQuotedPathMessage(QStringView path)
{
    return QStringLiteral("The path \"%1\" cannot be written in the TORVEX source: a path written between "
                          "quotes may not be empty nor hold a quote, \";\", a parenthesis or a line break. "
                          "Move the design to a folder without these characters or give it another name.")
        .arg(path);
}

} // namespace veldrin
