/*
 * Collects the assembler source as Windows-1252 bytes, hands it to an output device in blocks, and
 * writes the opening and closing lines of object areas. The SourceWriter constructor reads the
 * design scale, field altitude, COMPATIBLE text and reference point once. Section writers then
 * emit lines through line() or put() followed by endLine(), and endLine flushes once the buffer
 * reaches the block size. The first fail() sets a flag that stops later flushes and later error
 * messages, while warn() only reports. The free functions word density tests, ranges and the area
 * header and end shared by polygons, roads and lines.
 */
#define QT_USE_QSTRINGBUILDER  // lines are built without temporary strings

#include "SourceWriter.h"

#include "NumberForms.h"
#include "SourceText.h"

#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"
#include "model/Units.h"
#include "model/Version.h"

#include <QIODevice>

namespace veldrin {

using namespace forms;

namespace {

// 256 KiB: endLine flushes once the buffer reaches it. The constructor reserves 4096 bytes more,
// so the line that crosses the mark seldom makes the buffer grow.
constexpr qsizetype kBlockSize = 1 << 18;

QString withoutFinalSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

} // namespace

SourceWriter::SourceWriter(SceneryDocument &doc, GenerationState &state,
                           const GenerationSettings &settings, MessageSink &sink, Progress &progress)
    : m_doc(doc), m_state(state), m_settings(settings), m_sink(sink), m_progress(progress)
{
    // Only an empty ECHELLE cell means scale 1; a stored 0 stays 0.
    const Cell &scale = doc.general().cell(rows::general::ECHELLE, 1);
    m_scale = scale.isEmpty() ? 1.0 : scale.number();
    m_fieldAltitude = ToMetres(doc.scene().cell(rows::scene::ALTITUDE, 1),
                               doc.scene().cell(rows::scene::ALTITUDE, 2));
    m_compatible = doc.general().text(rows::general::COMPATIBLE, 1);
    // Computed once; position() and referenceText() convert every point against it.
    m_reference = ComputeReferencePoint(doc.reference(), m_scale);
    m_buffer.reserve(kBlockSize + 4096);
}

void SourceWriter::append(QStringView text)
{
    const size_t start = m_buffer.size();
    const qsizetype n = text.size();
    m_buffer.resize(start + size_t(n));
    char *out = m_buffer.data() + start;
    const char16_t *in = text.utf16();
    // The OR of all code units stays below 0x80 only for pure ASCII text, which is then copied
    // byte for byte without code page lookups.
    char16_t any = 0;
    for (qsizetype i = 0; i < n; ++i)
        any |= in[i];
    if (any < 0x80) {
        for (qsizetype i = 0; i < n; ++i)
            out[i] = char(in[i]);
    } else {
        for (qsizetype i = 0; i < n; ++i)
            out[i] = in[i] < 0x80 ? char(in[i]) : SourceByte(in[i]);
    }
}

void SourceWriter::line(const QString &text)
{
    append(text);
    endLine();
}

void SourceWriter::line(const char *latin1)
{
    // The const char* forms append their bytes unconverted, so their text is taken as already in
    // the code page.
    m_buffer += latin1;
    endLine();
}

SourceWriter &SourceWriter::put(const char *latin1)
{
    m_buffer += latin1;
    return *this;
}

SourceWriter &SourceWriter::put(QStringView text)
{
    append(text);
    return *this;
}

SourceWriter &SourceWriter::putPlain(double value)
{
    char buf[kWholeChars];
    const int n = PlainWholeChars(value, buf);
    // A negative count means the fast digit form could not write the value, so the QString
    // formatter writes it instead.
    if (n >= 0)
        m_buffer.append(buf, n);
    else
        append(PlainNumber(value));
    return *this;
}

SourceWriter &SourceWriter::putSpaced(double value)
{
    char buf[kWholeChars];
    const int n = SpacedWholeChars(value, buf);
    if (n >= 0)
        m_buffer.append(buf, n);
    else
        append(SpacedNumber(value));
    return *this;
}

SourceWriter &SourceWriter::putPicture(double value, QStringView picture)
{
    char buf[kWholeChars];
    const int n = PictureWholeChars(value, picture, buf);
    if (n >= 0)
        m_buffer.append(buf, n);
    else
        append(PictureNumber(value, picture));
    return *this;
}

void SourceWriter::endLine()
{
    m_buffer += "\r\n";
    // Flushing only at a line end keeps whole lines in each block; without a device the buffer
    // keeps growing.
    if (m_device && qsizetype(m_buffer.size()) >= kBlockSize)
        flush();
}

void SourceWriter::setOutput(QIODevice *device)
{
    m_device = device;
}

bool SourceWriter::flush()
{
    // With nothing to write, the result still reports an earlier failure.
    if (!m_device || m_buffer.empty())
        return !m_failed;
    if (m_failed)
        return false;
    const qint64 n = m_device->write(m_buffer.data(), qint64(m_buffer.size()));
    // A short write counts as a failure; the buffer is not cleared, so byteCount still counts
    // those bytes.
    if (n != qint64(m_buffer.size())) {
        fail(QStringLiteral("Cannot write the source file %1: %2")
                 .arg(m_state.sourcePath, m_device->errorString()),
             m_state.sourcePath);
        return false;
    }
    m_written += n;
    m_buffer.clear();
    return true;
}

QString SourceWriter::text() const
{
    QString out;
    out.reserve(m_buffer.size());
    for (char b : m_buffer)
        out += SourceChar(uchar(b));
    return out;
}

QStringList SourceWriter::lines() const
{
    QStringList out = text().split(QStringLiteral("\r\n"));
    // The text ends with CR LF, so split leaves an empty last piece, which is dropped:
    // "a\r\nb\r\n" gives two lines.
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

SourceWriter::Position SourceWriter::position(double x, double y) const
{
    const GeoAngles p = LocalToGeoAngles(x, y, m_reference);
    return {AssemblerLatitude(p.latitude), AssemblerLongitude(p.longitude)};
}

QString SourceWriter::referenceText(double x, double y) const
{
    const Position p = position(x, y);
    return u' ' + p.latitude + u' ' + p.longitude + u' ';
}

QString SourceWriter::programFolder()
{
    const QString text = withoutFinalSlash(m_settings.programFolder);
    // The check runs once, so a refused folder fails and reports a single time; every later call
    // returns empty text.
    if (m_programFolderChecked == 0) {
        m_programFolderChecked = IsSourceSafePath(text) ? 1 : -1;
        if (m_programFolderChecked < 0)
            fail(UnsafeFolderMessage(m_settings.programFolder), m_settings.programFolder);
    }
    return m_programFolderChecked > 0 ? text : QString();
}

bool SourceWriter::checkDesignFolder()
{
    // Only an empty design folder is refused here; its characters are judged per file by
    // SourceFileName or IsQuotedSourceSafePath.
    if (!m_settings.designFolder.isEmpty())
        return true;
    fail(UnsafeFolderMessage(m_settings.designFolder), m_settings.designFolder);
    return false;
}

QString SourceWriter::designFile(QStringView file)
{
    if (!checkDesignFolder())
        return {};
    QString name = SourceFileName(file, m_settings.designFolder);
    if (name.isEmpty()) {
        const QString path = DesignFilePath(file, m_settings.designFolder);
        // The message names the full path, even where the source would have used the relative
        // form.
        fail(UnsafeFileMessage(path), path);
    }
    return name;
}

QString SourceWriter::quotedDesignFile(QStringView name)
{
    if (!checkDesignFolder())
        return {};
    const QString path = DesignFilePath(name, m_settings.designFolder);
    // Quoted paths accept blanks but are never shortened to a relative form.
    if (IsQuotedSourceSafePath(path))
        return path;
    fail(UnsafeQuotedPathMessage(path), path);
    return {};
}

bool SourceWriter::checkFileName(QStringView name)
{
    if (IsSourceSafePath(name))
        return true;
    fail(UnsafeFileMessage(name));
    return false;
}

void SourceWriter::warn(const QString &text)
{
    Message m;
    m.icon = MessageIcon::Warning;
    m.title = ErrorTitle();
    m.text = text;
    m_sink.message(m);
}

void SourceWriter::fail(const QString &text, const QString &file)
{
    if (m_failed)
        return;  // the first failure is the one the user needs to see
    m_failed = true;
    Message m;
    m.icon = MessageIcon::Error;
    m.title = ErrorTitle();
    m.text = text;
    m.file = file;
    m_sink.message(m);
}

void SourceWriter::advance()
{
    // The state keeps counting past 100 while the shown value stops there: twelve steps store 120
    // and show 100.
    m_state.progressPercent += 10;
    m_progress.setValue(std::min(m_state.progressPercent, 100));
}

void SourceWriter::setProgressText(const QString &text)
{
    m_progress.setText(text);
}

// ---------------------------------------------------------------------------

QString AreaDensityText(QStringView detail)
{
    // Index 0 is never read, because DensityNumber returns 0 for any other word and that gives
    // empty text.
    static const char *const texts[] = {nullptr, " 1 4 ", " 2 4 ", " 3 4 ", " 4 4 "};
    const int n = DensityNumber(detail);
    return n > 0 ? QString::fromLatin1(texts[n]) : QString();
}

int DensityNumber(QStringView detail)
{
    const QString word = detail.trimmed().toString().toUpper();
    // The word is trimmed and upper-cased first, so " dense " matches; index 0 of DensityWords is
    // never compared.
    for (int i = 1; i < 5; ++i)
        if (word == QLatin1String(DensityWords[i]))
            return i;
    return 0;
}

QString RangeText(double metres)
{
    return QStringLiteral("V1= ") + PlainNumber(metres);
}

void WriteAreaHeader(SourceWriter &w, const AreaHeader &a)
{
    w.line("  ");
    double size = 0;
    // A range of 0 keeps size 0. Otherwise kilometres are rounded half to even with 6 as a floor:
    // 4500 m gives 6, 12500 m gives 12, 30000 m gives 30.
    if (a.rangeMetres != 0) {
        const double km = a.rangeMetres / 1000.0;
        size = km > 6 ? RoundHalfEven(km) : 6;
    }
    // The general range caps the size: 30 against a general range of 20 gives 20.
    if (size > double(w.state().generalRangeKm))
        size = double(w.state().generalRangeKm);
    // Below 23 km the area is written with "5"; from 23 km on, with "b".
    w.line((size < 23 ? QStringLiteral("Area(  5  ") : QStringLiteral("Area(  b  ")) + a.referenceText
           + QStringLiteral("  ") + SpacedNumber(size) + QStringLiteral("  )"));
    if (!a.densityText.isEmpty())
        w.line(QStringLiteral("IfVarRange( :  0346 ") + a.densityText + QStringLiteral("  )"));

    const QString layerCall = QStringLiteral("    LayerCall(  :Taglayer  ");
    // A perspective area skips both the layer and the COMPATIBLE call.
    if (a.perspective) {
        w.line("    PerspectiveCall(  :P0  )");
        w.line("    Jump( : )");
        w.line(":P0  ");
        w.line("    Perspective");
    } else if (a.layer == 0) {
        const QString &compatible = w.compatible();
        if (!compatible.isEmpty()) {
            // EUROPE1 in any letter case becomes layer 17; any other COMPATIBLE text is written
            // through SourceText.
            if (compatible.compare(QLatin1String("EUROPE1"), Qt::CaseInsensitive) == 0)
                w.line(layerCall + QStringLiteral("17  )"));
            else
                w.line(layerCall + SourceText(compatible) + QStringLiteral("  )"));
            w.line("    Jump( : )");
            w.line(":Taglayer  ");
        }
    } else {
        w.line(layerCall + PlainNumber(a.layer) + QStringLiteral("  )"));
        w.line("    Jump( : )");
        w.line(":Taglayer  ");
    }

    // The assembler's visibility fields hold 16-bit values.
    const QString rangeText = a.rangeMetres > 32767 ? QString() : a.rangeText;
    // The form with E= and the altitude is used when the area's altitude text differs from the
    // field's, or for FS2000 and later; otherwise form 7 leaves the altitude out.
    if (a.altitudeText != w.state().fieldAltitudeText || w.fs2000OrLater())
        w.line(QStringLiteral("    RefPoint( 2  :TagPoly  ") + SpacedNumber(a.refScale) + QStringLiteral("  ")
               + a.referenceText + QStringLiteral("  E= ") + a.altitudeText + u' ' + rangeText
               + QStringLiteral("  )"));
    else
        w.line(QStringLiteral("    RefPoint( 7  :TagPoly  ") + SpacedNumber(a.refScale) + QStringLiteral("  ")
               + a.referenceText + rangeText + QStringLiteral("  )"));
}

void WriteAreaEnd(SourceWriter &w, double layer)
{
    w.line(":TagPoly");
    // This is the same condition under which WriteAreaHeader writes a LayerCall for an area that
    // is not a perspective one.
    if (layer != 0 || !w.compatible().isEmpty())
        w.line("    Return");
    w.line("EndA");
}

} // namespace veldrin
