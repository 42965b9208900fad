#include "DesignWriter.h"

#include "Cp1252.h"
#include "VdnFormat.h"
#include "VdnSyntax.h"

#include "model/Numbers.h"
#include "model/SceneryDocument.h"
#include "model/Version.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace veldrin {

namespace {

// FormatNumber's text ("." as decimal separator, at most 15 significant digits,
// no exponent), taking a short way for whole numbers and for values whose
// shortest exact form has few digits.
void appendNumber(QByteArray &out, double v)
{
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, qint64(v));
        out.append(buf, r.ptr - buf);
        return;
    }
    if (std::isfinite(v)) {
        char buf[400];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        if (r.ec == std::errc()) {
            int significant = 0;
            bool leading = true;
            for (const char *p = buf; p < r.ptr; ++p) {
                if (*p < '0' || *p > '9')
                    continue;
                if (leading && *p == '0')
                    continue;
                leading = false;
                ++significant;
            }
            if (significant <= 15) {
                out.append(buf, r.ptr - buf);
                return;
            }
        }
    }
    out.append(FormatNumber(v).toLatin1());
}

QString numberText(double v)
{
    QByteArray b;
    appendNumber(b, v);
    return QString::fromLatin1(b);
}

// The text of a value cell as written: numbers held as numbers in their
// FormatNumber form, texts as they are.
QString cellText(const Cell &c)
{
    if (c.isReal())
        return numberText(c.number());
    return c.text();
}

class Output
{
public:
    QByteArray bytes;
    int lost = 0;

    void text(QStringView s) { lost += AppendCp1252(s, bytes); }
    void latin(const char *s) { bytes.append(s); }
    void endLine() { bytes.append("\r\n"); }
    void blankLine() { bytes.append(" \r\n"); }
    void key(const char *key)
    {
        bytes.append('-');
        bytes.append(key);
        bytes.append(" = ");
    }
};

QString columnWord(char format, const Cell &c)
{
    switch (format) {
    case 'n':
        return c.isEmpty() ? QString() : numberText(c.number());
    case 'z':
        return (c.isEmpty() || c.number() == 0.0) ? QString() : numberText(c.number());
    case 'e':
        return EncodeText(c.text());
    case 'm':
        return EncodeWords(c.text());
    default:
        return EncodeWord(cellText(c));
    }
}

// An empty value before a filled one is written as the empty-value word, so that
// the values after it keep their columns when read.
void markEmptyValues(std::vector<QString> &words)
{
    int last = -1;
    for (int i = 0; i < int(words.size()); ++i)
        if (!words[size_t(i)].trimmed().isEmpty())
            last = i;
    for (int i = 0; i < last; ++i)
        if (words[size_t(i)].trimmed().isEmpty())
            words[size_t(i)] = QString::fromUtf16(EmptyValueWord);
}

void writeValues(Output &out, const char *key, std::vector<QString> &words, bool tight)
{
    markEmptyValues(words);
    out.key(key);
    out.bytes.append(' ');
    for (size_t i = 0; i < words.size(); ++i) {
        if (tight && i > 0)
            out.bytes.append(' ');
        out.text(words[i]);
        if (!tight)
            out.bytes.append(' ');
    }
    out.endLine();
}

void writeRow(Output &out, const PropertyTable &t, int row, const RowFormat &f)
{
    bool tight = f.shape != RowShape::Default;
    switch (f.shape) {
    case RowShape::TightUnlessEmpty:
        if (t.cell(row, 1).isEmpty())
            return;
        break;
    case RowShape::TightWhenSet:
        if (t.cell(row, 1).isEmpty()) {
            out.key(f.key);
            out.endLine();
            return;
        }
        break;
    case RowShape::TightWithoutScale:
        if (t.number(rows::p3d::TAILLE, 1) != 0.0) {
            out.key(f.key);
            out.endLine();
            return;
        }
        break;
    default:
        break;
    }
    std::vector<QString> words;
    const size_t columns = std::strlen(f.write);
    words.reserve(columns);
    for (size_t c = 0; c < columns; ++c)
        words.push_back(columnWord(f.write[c], t.cell(row, int(c) + 1)));
    writeValues(out, f.key, words, tight);
}

void writeRows(Output &out, const PropertyTable &t, const SectionFormat &s)
{
    if (s.writeOrder.empty()) {
        for (size_t i = 0; i < s.rows.size(); ++i)
            writeRow(out, t, int(i) + 1, s.rows[i]);
    } else {
        for (int row : s.writeOrder)
            writeRow(out, t, row, s.rows[size_t(row - 1)]);
    }
}

void writePoints(Output &out, const SceneryDocument &doc, ObjectKind kind, int n)
{
    const int count = doc.pointCount(kind, n);
    for (int p = 1; p <= count; ++p) {
        const LocalPoint pt = doc.point(kind, n, p);
        out.key("POINT");
        appendNumber(out.bytes, p);
        out.bytes.append("  ");
        appendNumber(out.bytes, pt.x);
        out.bytes.append("  ");
        appendNumber(out.bytes, pt.y);
        out.bytes.append("  ");
        if (kind == ObjectKind::Pol)
            out.bytes.append(pt.z == 1.0 ? "1  " : "0  ");
        out.endLine();
    }
}

void writeMacroLines(Output &out, const SceneryDocument &doc)
{
    const int count = doc.macroLineCount();
    for (int i = 0; i < count; ++i) {
        const PropertyTable &line = doc.macroLines[size_t(i)];
        std::vector<QString> words;
        words.reserve(MacroLineLastColumn);
        for (int c = 1; c <= MacroLineLastColumn; ++c)
            words.push_back(c == 2 ? EncodeWords(line.text(1, c)) : EncodeWord(cellText(line.cell(1, c))));
        writeValues(out, "VISUEL", words, false);
    }
}

void writeFs2000(Output &out, const SceneryDocument &doc)
{
    Fs2000Settings s = doc.fs2000;
    const std::span<const Fs2000Key> keys = Fs2000Keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        out.key(keys[i].key);
        switch (keys[i].kind) {
        case Fs2000Value::Text:
            out.text(EncodeWord(*Fs2000TextField(s, int(i))));
            break;
        case Fs2000Value::Coordinate: {
            // The letter form holds one blank between the degrees and the minutes.
            const QString &v = *Fs2000TextField(s, int(i));
            const qsizetype blank = v.indexOf(u' ');
            const QString first = blank < 0 ? v : v.left(blank);
            const QString rest = blank < 0 ? QString() : v.mid(blank + 1);
            out.text(first.isEmpty() && !rest.isEmpty() ? QString::fromUtf16(EmptyValueWord) : EncodeWord(first));
            if (!rest.isEmpty()) {
                out.bytes.append(' ');
                out.text(EncodeWord(rest));
            }
            break;
        }
        case Fs2000Value::Flag:
            appendNumber(out.bytes, *Fs2000FlagField(s, int(i)));
            break;
        case Fs2000Value::Real:
            appendNumber(out.bytes, s.flatElev);
            break;
        }
        out.endLine();
    }
}

Message saveError(const QString &text, const QString &path)
{
    Message m;
    m.icon = MessageIcon::Error;
    m.title = ErrorTitle();
    m.text = text;
    m.file = path;
    return m;
}

} // namespace

QString DesignHeaderText(const QString &fileName, const QDateTime &when)
{
    const QLocale locale = QLocale::system();
    return fileName + QLatin1String("       ") + locale.toString(when.date(), QLocale::ShortFormat)
        + QLatin1String(" - ") + locale.toString(when.time(), QLocale::ShortFormat) + QLatin1String("       ")
        + VersionText();
}

QByteArray WriteDesignBytes(const SceneryDocument &doc, const QString &header, const SaveOptions &options,
                            int *replaced)
{
    Output out;
    out.bytes.reserve(64 * 1024);
    QString headerLine = header;
    headerLine.replace(u'\r', u' ').replace(u'\n', u' ');
    out.latin("; ");
    out.text(headerLine);
    out.endLine();
    out.blankLine();
    out.blankLine();

    for (const SectionFormat &s : DesignSections()) {
        if (!s.object) {
            if ((s.section == Section::Dyn2 && !doc.dyn2Present)
                || (s.section == Section::Inclure && !doc.inclurePresent))
                continue;
            out.latin(s.word);
            out.endLine();
            writeRows(out, doc.section(s.section), s);
            if (s.section == Section::Inclure)
                writeMacroLines(out, doc);
            out.blankLine();
            continue;
        }
        for (int n = 1; n <= doc.count(s.kind); ++n) {
            out.latin(s.word);
            if (s.kind != ObjectKind::Fue) {
                out.bytes.append(' ');
                appendNumber(out.bytes, n);
            }
            out.endLine();
            writeRows(out, doc.object(s.kind, n)->rows, s);
            if (HasPoints(s.kind))
                writePoints(out, doc, s.kind, n);
            out.blankLine();
        }
    }

    if (options.fsVersion >= 3) {
        out.blankLine();
        out.latin(Fs2000Word);
        out.endLine();
        writeFs2000(out, doc);
    }
    out.blankLine();
    out.blankLine();
    out.latin(EndWord);
    out.endLine();
    if (replaced)
        *replaced = out.lost;
    return std::move(out.bytes);
}

bool SaveDesign(SceneryDocument &doc, const DesignLocation &design, const SaveOptions &options, MessageSink &sink)
{
    const QFileInfo info(design.path);
    if (!info.absoluteDir().exists()) {
        sink.message(saveError(QStringLiteral("The file ") + design.path + QStringLiteral(" doesn't exist."),
                               design.path));
        return false;
    }
    int replaced = 0;
    const QByteArray bytes = WriteDesignBytes(doc, DesignHeaderText(info.fileName()), options, &replaced);
    QSaveFile file(design.path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        sink.message(saveError(reason, design.path));
        return false;
    }
    doc.modified = false;
    if (replaced > 0) {
        Message m = saveError(QStringLiteral("%1 character(s) that a design file cannot hold were saved as \"?\".")
                                  .arg(replaced),
                              design.path);
        m.icon = MessageIcon::Warning;
        sink.message(m);
    }
    return true;
}

SaveOutcome SaveDesignAs(SceneryDocument &doc, DesignLocation &design, SavePathChooser &chooser,
                         const SaveOptions &options, MessageSink &sink)
{
    const QString path = chooser.chooseSavePath(design);
    if (path.isEmpty())
        return SaveOutcome::Cancelled;
    design = DesignLocation::ofFile(path);
    return SaveDesign(doc, design, options, sink) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

SaveOutcome SaveCommand(SceneryDocument &doc, DesignLocation &design, SavePathChooser &chooser,
                        const SaveOptions &options, MessageSink &sink)
{
    if (design.isUntitled())
        return SaveDesignAs(doc, design, chooser, options, sink);
    return SaveDesign(doc, design, options, sink) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

} // namespace veldrin
