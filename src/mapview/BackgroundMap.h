#pragma once

// The background map: a scanned or drawn picture laid under the design, with
// its own scale (picture pixels per 100 m) and an offset in metres. This file
// holds its rules without widgets: reading a picture, the colours text, the
// rectangle it covers on the map (clipped to the surface), the keys that slide
// it, the checks of the dialog's texts, and the decoded picture kept between
// redraws.

#include "MapTypes.h"

#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;

namespace veldrin {

// The message of a picture that cannot be used (error icon, title "Veldrin").
QString InvalidPictureText();   // "No file or invalid file selected."
QString InvalidPictureTitle();  // "Veldrin"

// "2", "16", "256" or "16.7 million" for 1, up to 4, up to 8 and more bits per pixel.
QString ColoursText(int bitsPerPixel);

// A picture read from a file: its pixels, size and colour depth. Invalid when the
// file is missing, unreadable, not a picture Qt reads, or has no pixels.
struct BackgroundPicture
{
    QString path;
    QImage image;
    QSize size;
    int bitsPerPixel = 0;
    QDateTime modified;   // of the file when it was read
    qint64 bytes = -1;

    bool isValid() const { return !image.isNull() && size.width() > 0 && size.height() > 0; }
    QString colours() const { return ColoursText(bitsPerPixel); }
    // "Image : W x H pixels, C colors"
    QString infoText() const;
};

// Reads and decodes a picture (any format Qt reads: BMP, PNG, JPEG, ...). The
// size comes from the image reader, so top-down bitmaps and files too short to
// hold a header are handled by the reader; a picture without pixels is refused.
BackgroundPicture ReadBackgroundPicture(const QString &path);

// The picture filters of the dialog's pattern box, "*.bmp" first; the last one
// is every format the reader knows.
QStringList PicturePatterns();       // "*.bmp", "*.png", "*.jpg;*.jpeg", "All pictures"
// The file name patterns of a pattern box item ("*.jpg;*.jpeg" -> two; the
// "All pictures" item -> one per readable format).
QStringList PatternNameFilters(const QString &pattern);
// The item of PicturePatterns() whose patterns match the file's extension, or
// "*." + extension when none does ("*" for a file without one).
QString PatternOfFile(const QString &path);

// ---- placement

// The rectangle the picture covers on the surface: with W x H picture pixels,
// B = BitMapScale, S the design's map scale and Z = ZoomFactor, k = (100 / B) x S / Z
// surface pixels per picture pixel; left = round(CurrentX + BitMapOffsetX / Z - W / 2 x k),
// top = round(CurrentY + BitMapOffsetY / Z - H / 2 x k), width round(W x k), height
// round(H x k). Kept in 64 bits; empty when nothing can be drawn (no picture, a
// scale, zoom or map scale that is zero, negative or not finite, or a rectangle
// that rounds to nothing).
struct BackgroundRect
{
    qint64 left = 0;
    qint64 top = 0;
    qint64 width = 0;
    qint64 height = 0;
};
std::optional<BackgroundRect> BackgroundMapRect(QSize picture, const ViewState &view, double mapScale);

// The part of the rectangle inside the surface, and the part of the picture that
// lands there. Empty when the rectangle lies outside the surface.
struct BackgroundClip
{
    QRect target;    // surface pixels
    QRectF source;   // picture pixels
};
std::optional<BackgroundClip> ClipBackgroundMap(const BackgroundRect &rect, QSize picture, QSize surface);

// ---- keys

// The slide of an arrow key with two modifiers, in metres: Shift+Ctrl 50,
// Shift+Alt 500, Ctrl+Alt 10; 0 for any other combination.
int BackgroundSlideStep(int modifiers);
// Slides the offsets for an arrow key with two modifiers: Left and Right change
// BitMapOffsetX, Up and Down BitMapOffsetY, so that the picture moves in the
// arrow's direction (the offsets stay within the 32-bit range). False (nothing
// changed) for any other key or modifiers.
bool SlideBackgroundMap(ViewState &view, MapKey key, int modifiers);

// ---- the dialog's texts

// The scale field with two decimals ("1.25"); the offset fields with one ("-120.0").
QString BackgroundScaleText(double scale);
QString BackgroundOffsetText(int offset);

// The scale typed in the dialog. Empty counts as "0". A number must lie in
// 0.01 <= scale < 500, and still below 500 once rounded to the hundredths the
// view state stores.
struct ScaleCheck
{
    enum Result { Accepted, OutOfRange, NotANumber } result = NotANumber;
    double scale = 0;   // when accepted: the number rounded to hundredths
};
ScaleCheck CheckBackgroundScale(const QString &text);
// The refusal of a scale: "Scale value must be numeric, greater than 0 and less
// than 500 pixels." for a number out of range, the same with a trailing blank
// for a text that is no number.
QString ScaleRefusalText(ScaleCheck::Result result);
// An offset text as whole metres (halves to even), within the 32-bit range.
int BackgroundOffsetOf(const QString &text);
// The scale a dialog for a new picture starts with: the stored one when it is a
// scale the dialog accepts, else 1.
double StartingBackgroundScale(double stored);

// ---- the picture kept between redraws

// Holds the decoded picture of the view's BitMapFile: it is read once and kept
// until the file named, or the file itself (time or size), changes.
class BackgroundMap
{
public:
    // Makes `path` the kept picture, reading it unless it is the one kept and the
    // file has not changed since. False (nothing kept) when it cannot be read.
    bool load(const QString &path);
    // Takes a picture already read (the dialog's), so it is not read again.
    void adopt(BackgroundPicture picture);
    void clear();

    const BackgroundPicture &picture() const { return m_picture; }
    bool holds(const QString &path) const { return m_picture.isValid() && m_picture.path == path; }
    // How many times a file was decoded.
    int decodeCount() const { return m_decodes; }

    // Draws the view's picture onto the surface, replacing the pixels it covers.
    // False when the view's file cannot be read (then nothing is drawn); true
    // when there is nothing to draw or it was drawn.
    bool draw(QPainter &painter, const ViewState &view, double mapScale, QSize surface);

private:
    bool current(const QString &path) const;

    BackgroundPicture m_picture;
    int m_decodes = 0;
};

} // namespace veldrin
