#include "SourceText.h"

namespace veldrin {

namespace {

bool isBreaking(QChar c)
{
    return c == u'"' || c == u';' || c == u'(' || c == u')' || c.unicode() < 0x20 || c.unicode() == 0x7f;
}

} // namespace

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
    if (path.isEmpty())
        return false;
    for (QChar c : path)
        if (c == u' ' || isBreaking(c))
            return false;
    return true;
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

} // namespace veldrin
