#include "DesignWriter.h"

#include "Cp1252.h"
#include "MacroPath.h"
#include "VdnFormat.h"
#include "VdnSyntax.h"

#include "model/FileAccess.h"
#include "model/Numbers.h"
#include "model/SceneryDocument.h"
#include "model/Version.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace veldrin {

namespace {

// FormatNumber's text ("." as decimal separator, at most 15 significant digits,
// no exponent), taking a short way for whole numbers and for values whose
// shortest exact form has few digits.
void appendNumber(std::string &out, double v)
{
    char buf[400];
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
        const auto r = std::to_chars(buf, buf + sizeof buf, qint64(v));
        out.append(buf, size_t(r.ptr - buf));
        return;
    }
    if (std::isfinite(v)) {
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
                out.append(buf, size_t(r.ptr - buf));
                return;
            }
        }
    }
    out.append(FormatNumber(v).toStdString());
}

void appendInteger(std::string &out, qint64 v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, size_t(r.ptr - buf));
}

class Output
{
public:
    std::string bytes;
    int lost = 0;

    void text(QStringView s, ValueEncoding e = ValueEncoding::Word) { AppendEncoded(bytes, s, e, lost); }
    void latin(const char *s) { bytes.append(s); }
    void endLine() { bytes.append("\r\n"); }
    void blankLine() { bytes.append(" \r\n"); }
    void key(const char *key)
    {
        bytes.push_back('-');
        bytes.append(key);
        bytes.append(" = ");
    }
    // A value cell as written: numbers held as numbers in their FormatNumber
    // form, texts encoded.
    void cell(const Cell &c, ValueEncoding e)
    {
        if (c.isReal())
            appendNumber(bytes, c.number());
        else if (c.isInteger())
            appendInteger(bytes, c.integer());
        else
            text(c.text(), e);
    }
};

// Whether a column is written as an empty word.
bool writtenEmpty(char format, const Cell &c)
{
    if (c.isEmpty())
        return true;
    switch (format) {
    case 'z':
        return c.number() == 0.0;
    case 'm':
        return c.isText() && c.text().trimmed().isEmpty();
    default:
        return false;
    }
}

bool readAsNumber(char read)
{
    return read == 'n' || read == 'z' || read == 'f' || read == 'r';
}

void writeColumn(Output &out, char format, char read, const Cell &c)
{
    // A number typed as text in a column read as a number is written in its
    // FormatNumber form too, whatever decimal separator it was typed with.
    if (format == '.' && readAsNumber(read) && c.isText() && IsNumericText(c.text())) {
        appendNumber(out.bytes, c.number());
        return;
    }
    switch (format) {
    case 'n':
    case 'z':
        appendNumber(out.bytes, c.number());
        break;
    case 'e':
        out.cell(c, ValueEncoding::Text);
        break;
    case 'm':
        out.cell(c, ValueEncoding::Words);
        break;
    default:
        out.cell(c, ValueEncoding::Word);
    }
}

// The values of a row after its key text. An empty value before a filled one is
// written as the empty-value word, so that the values after it keep their
// columns when read.
void writeValues(Output &out, const PropertyTable &t, int row, const char *formats, const char *reads, bool tight)
{
    const int columns = int(std::strlen(formats));
    const int readColumns = int(std::strlen(reads));
    int last = -1;
    for (int c = 0; c < columns; ++c)
        if (!writtenEmpty(formats[c], t.cell(row, c + 1)))
            last = c;
    out.bytes.push_back(' ');
    for (int c = 0; c < columns; ++c) {
        if (tight && c > 0)
            out.bytes.push_back(' ');
        const Cell &value = t.cell(row, c + 1);
        if (!writtenEmpty(formats[c], value))
            writeColumn(out, formats[c], c < readColumns ? reads[c] : '-', value);
        else if (c < last)
            out.bytes.push_back('%');
        if (!tight)
            out.bytes.push_back(' ');
    }
    out.endLine();
}

void writeRow(Output &out, const PropertyTable &t, int row, const RowFormat &f)
{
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
    out.key(f.key);
    writeValues(out, t, row, f.write, f.read, f.shape != RowShape::Default);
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
    const DesignObject *o = doc.object(kind, n);
    for (int p = 1; p <= count; ++p) {
        const LocalPoint &pt = o->points[size_t(p - 1)];
        out.key("POINT");
        appendInteger(out.bytes, p);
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

// The VISUEL lines: the key text once, then columns 1 to 40.
void writeMacroLines(Output &out, const SceneryDocument &doc)
{
    static const std::string formats = ".m" + std::string(MacroLineLastColumn - 2, '.');
    const int count = doc.macroLineCount();
    for (int i = 0; i < count; ++i) {
        out.key("VISUEL");
        writeValues(out, doc.macroLines[size_t(i)], 1, formats.c_str(), "", false);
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
            out.text(*Fs2000TextField(s, int(i)));
            break;
        case Fs2000Value::Coordinate: {
            // The letter form holds one blank between the degrees and the minutes.
            const QString &v = *Fs2000TextField(s, int(i));
            const qsizetype blank = v.indexOf(u' ');
            const QStringView first = blank < 0 ? QStringView(v) : QStringView(v).left(blank);
            const QStringView rest = blank < 0 ? QStringView() : QStringView(v).mid(blank + 1);
            if (first.isEmpty() && !rest.isEmpty())
                out.bytes.push_back('%');
            else
                out.text(first);
            if (!rest.isEmpty()) {
                out.bytes.push_back(' ');
                out.text(rest);
            }
            break;
        }
        case Fs2000Value::Flag:
            appendInteger(out.bytes, *Fs2000FlagField(s, int(i)));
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
    size_t points = 0;
    for (ObjectKind kind : {ObjectKind::Pol, ObjectKind::Rte})
        for (int n = 1; n <= doc.count(kind); ++n)
            points += size_t(doc.pointCount(kind, n));
    size_t objects = 0;
    for (ObjectKind kind : AllObjectKinds)
        objects += size_t(doc.count(kind));
    out.bytes.reserve(4096 + points * 40 + objects * 400);
    QString headerLine = header;
    headerLine.replace(u'\r', u' ').replace(u'\n', u' ');
    out.latin("; ");
    for (QChar c : headerLine) {  // a comment: written as it is
        const int b = Cp1252Byte(c.unicode());
        out.bytes.push_back(b < 0 ? '?' : char(b));
    }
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
                out.bytes.push_back(' ');
                appendInteger(out.bytes, n);
            }
            out.endLine();
            const PropertyTable *table = &doc.object(s.kind, n)->rows;
            std::optional<PropertyTable> portable;   // macro files named relative to the folder
            if (s.kind == ObjectKind::P3d) {
                const QString type = table->text(rows::p3d::TYPE, 1);
                const QString relative = PortableMacroType(type, options.designFolder);
                if (relative != type) {
                    portable = *table;
                    portable->set(rows::p3d::TYPE, 1, Cell(relative));
                    table = &*portable;
                }
            }
            writeRows(out, *table, s);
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
    return QByteArray(out.bytes.data(), qsizetype(out.bytes.size()));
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
    SaveOptions written = options;
    written.designFolder = info.absolutePath();
    const QByteArray bytes = WriteDesignBytes(doc, DesignHeaderText(info.fileName()), written, &replaced);
    QString error;
    if (!WriteFileWhole(design.path, bytes, &error)) {
        sink.message(saveError(error, design.path));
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

QString WithDesignExtension(const QString &path)
{
    if (path.endsWith(QLatin1String(".vdn"), Qt::CaseInsensitive))
        return path;
    return path + QLatin1String(".vdn");
}

SaveOutcome SaveDesignAs(SceneryDocument &doc, DesignLocation &design, SavePathChooser &chooser,
                         const SaveOptions &options, MessageSink &sink)
{
    const QString path = chooser.chooseSavePath(design);
    if (path.isEmpty())
        return SaveOutcome::Cancelled;
    design = DesignLocation::ofFile(WithDesignExtension(path));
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
