#include "SourceText.h"

#include <QDir>

namespace veldrin {

namespace {

bool isBreaking(QChar c)
{
    return c == u'"' || c == u';' || c == u'(' || c == u')' || c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// The characters of Windows-1252 in 0x80 to 0x9F (0 where the code page has none).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E,
    0x0178,
};

bool inCodePage(QChar c)
{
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
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder.toString();
}

// The path of `absolute` below `folder`, or empty when it does not lie there.
QString pathInside(const QString &absolute, const QString &folder)
{
    const QString file = QDir::cleanPath(absolute);
    const QString base = QDir::cleanPath(folder);
    const QString prefix = base.endsWith(u'/') ? base : base + u'/';
    if (!file.startsWith(prefix) || file.size() == prefix.size())
        return {};
    return file.mid(prefix.size());
}

} // namespace

char SourceByte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == c)
            return char(0x80 + i);
    return '?';
}

QChar SourceChar(unsigned char b)
{
    return (b >= 0x80 && b < 0xA0 && kCp1252High[b - 0x80]) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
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
            out += (c.unicode() < 0x20 || c.unicode() == 0x7f) ? QChar(u' ') : c;
        }
    }
    return out;
}

QString SourceWord(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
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
    return SourceText(out);
}

QString ConfigText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        out += (c.unicode() < 0x20 || c.unicode() == 0x7f) ? QChar(u' ') : c;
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
    if (file.isEmpty() || designFolder.isEmpty() || QDir::isAbsolutePath(file.toString()))
        return file.toString();
    return withoutFinalSlash(designFolder) + u'/' + file.toString();
}

QString SourceFileName(QStringView file, QStringView designFolder)
{
    const QString absolute = DesignFilePath(file, designFolder);
    if (IsSourceSafePath(absolute))
        return absolute;
    if (designFolder.isEmpty())
        return {};
    // The assembler runs in the design's folder: a file there is found by the
    // rest of its path, which holds none of the folder's blanks.
    const QString relative = pathInside(absolute, designFolder.toString());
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
