#pragma once

#include "GenerationState.h"

#include "model/Geo.h"
#include "model/Interaction.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>

class QIODevice;

namespace veldrin {

class SceneryDocument;

// The open source file and everything the section writers share: the document,
// the generation state and settings, the reference point, the messages and the
// progress. Lines are collected in memory and handed to the output device in
// large blocks; without a device (in tests) the whole text stays in memory.
class SourceWriter
{
public:
    SourceWriter(SceneryDocument &doc, GenerationState &state, const GenerationSettings &settings,
                 MessageSink &sink, Progress &progress);

    SceneryDocument &doc() { return m_doc; }
    const SceneryDocument &doc() const { return m_doc; }
    GenerationState &state() { return m_state; }
    const GenerationState &state() const { return m_state; }
    const GenerationSettings &settings() const { return m_settings; }
    bool fs2000OrLater() const { return m_settings.fs2000OrLater(); }

    // ---- output
    // Appends one line and its CR LF. The text is written in the single-byte
    // code page of design files (Windows-1252); a character outside it becomes "?".
    void line(const QString &text);
    void line(const char *latin1);
    // The lines written by the hundred thousand are put together in place,
    // without temporary strings: put() their pieces, then endLine().
    SourceWriter &put(const char *latin1);
    SourceWriter &put(QStringView text);
    SourceWriter &putPlain(double value);      // PlainNumber
    SourceWriter &putSpaced(double value);     // SpacedNumber
    SourceWriter &putPicture(double value, QStringView picture);   // PictureNumber
    void endLine();
    // Sends full blocks to the device from now on.
    void setOutput(QIODevice *device);
    // Writes what is still held to the device; false (and a failure) when the
    // device refuses it.
    bool flush();
    // The text still held in memory: all of it when there is no device.
    QString text() const;
    QStringList lines() const;
    qint64 byteCount() const { return m_written + qint64(m_buffer.size()); }

    // ---- design values
    double scale() const { return m_scale; }            // GENERAL ECHELLE, 1 when empty
    double fieldAltitudeMetres() const { return m_fieldAltitude; }
    const QString &compatible() const { return m_compatible; }   // GENERAL COMPATIBLE as stored
    const ReferencePoint &reference() const { return m_reference; }

    struct Position
    {
        QString latitude;
        QString longitude;
    };
    // The assembler latitude and longitude of a point given in design units.
    Position position(double x, double y) const;
    // " " lat " " lon " ": the reference text of a point.
    QString referenceText(double x, double y) const;

    // ---- folders and files named in the source
    // The program folder as the source writes it. A folder the source cannot
    // carry fails the generation with a message naming it; the text is then
    // empty.
    QString programFolder();
    // A file of the design (an include or macro file, named relative to the
    // design's folder or absolute) as SourceFileName names it in the source.
    // A file the source cannot name fails the generation with a message naming
    // it; the text is then empty.
    QString designFile(QStringView file);
    // The whole path of a file in the design's folder, for a command that
    // writes it between double quotes; fails the generation like designFile.
    QString quotedDesignFile(QStringView name);
    // True when a file name can be written; otherwise fails the generation.
    bool checkFileName(QStringView name);

    // ---- messages and progress
    // A warning about input that is skipped; generation goes on.
    void warn(const QString &text);
    // An error that stops the generation; nothing of this run is kept.
    void fail(const QString &text, const QString &file = QString());
    bool failed() const { return m_failed; }
    // Adds 10 to progressPercent and shows it.
    void advance();
    void setProgressText(const QString &text);
    bool cancelled() const { return m_progress.isCancelled(); }

private:
    void append(QStringView text);
    bool checkDesignFolder();

    SceneryDocument &m_doc;
    GenerationState &m_state;
    const GenerationSettings &m_settings;
    MessageSink &m_sink;
    Progress &m_progress;

    double m_scale = 1;
    double m_fieldAltitude = 0;
    QString m_compatible;
    ReferencePoint m_reference;

    QIODevice *m_device = nullptr;
    std::string m_buffer;   // bytes not yet handed to the device
    qint64 m_written = 0;
    bool m_failed = false;
    int m_programFolderChecked = 0;  // 0 unchecked, 1 safe, -1 refused
};

// The opening lines of an object area, shared by polygons, roads and lines.
struct AreaHeader
{
    QString rangeText;       // "V1= ..." (and "  V2= ...")
    double rangeMetres = 0;
    QString referenceText;
    QString densityText;     // AreaDensityText, may be empty
    double layer = 0;
    QString altitudeText;
    double refScale = 1;
    bool perspective = false;
};
void WriteAreaHeader(SourceWriter &w, const AreaHeader &area);

// The density test text of a DETAIL word: " 1 4 " SPARSE, " 2 4 " NORMAL,
// " 3 4 " DENSE, " 4 4 " VERYDENSE, empty for any other word.
QString AreaDensityText(QStringView detail);
// The density number of a DETAIL word: 0 to 4 (0 for VERYSPARSE and others).
int DensityNumber(QStringView detail);
// "V1= " and the range in metres.
QString RangeText(double metres);

// Lines that close a road or polygon area: ":TagPoly", "    Return" when the
// layer is not 0 or GENERAL COMPATIBLE is set, "EndA".
void WriteAreaEnd(SourceWriter &w, double layer);

} // namespace veldrin
