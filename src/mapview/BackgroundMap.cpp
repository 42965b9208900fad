/*
 * Handles the picture laid under the map. It reads and decodes files into BackgroundPicture, works
 * out the 64-bit rectangle the picture covers and the clipped part to paint, slides its offsets
 * with modifier-arrow keys, and checks the dialog's scale and offset texts. BackgroundMap keeps
 * one decoded picture and reuses it while the path, modification time and size match. So draw
 * decodes only when the file changes, then chains BackgroundMapRect and ClipBackgroundMap and
 * paints only the part of the picture that lands on the surface.
 */
#include "BackgroundMap.h"

#include "model/Numbers.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace veldrin {

QString InvalidPictureText()
{
    return QStringLiteral("No file or invalid file selected.");
}

QString InvalidPictureTitle()
{
    return QStringLiteral("Veldrin");
}

QString ColoursText(int bitsPerPixel)
{
    // Thresholds are upper bounds: 4 bits gives "16", and 24 or 32 bits gives "16.7 million".
    if (bitsPerPixel <= 1)
        return QStringLiteral("2");
    if (bitsPerPixel <= 4)
        return QStringLiteral("16");
    if (bitsPerPixel <= 8)
        return QStringLiteral("256");
    return QStringLiteral("16.7 million");
}

QString BackgroundPicture::infoText() const
{
    return QStringLiteral("Image : %1 x %2 pixels, %3 colors").arg(size.width()).arg(size.height()).arg(colours());
}

namespace {

// The colour depth the picture was stored with, as far as the decoded image
// tells it: palettes of up to 2 and 16 entries count as 1 and 4 bits.
int bitsPerPixelOf(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return 1;
    case QImage::Format_Indexed8:
        // An 8-bit palette with 2 colours counts as 1 bit and one with 16 as 4 bits, so the
        // colours text matches the palette size.
        return image.colorCount() <= 2 ? 1 : image.colorCount() <= 16 ? 4 : 8;
    case QImage::Format_Grayscale8:
    case QImage::Format_Alpha8: return 8;
    // Other formats report their storage depth, e.g. RGB32 gives 32.
    default: return image.depth();
    }
}

} // namespace

BackgroundPicture ReadBackgroundPicture(const QString &path)
{
    BackgroundPicture picture;
    picture.path = path;
    const QFileInfo info(path);
    // An empty path or a non-regular file gives an invalid picture with only the path set.
    if (path.isEmpty() || !info.isFile())
        return picture;
    // Time and size are recorded before decoding, so BackgroundMap::current can later tell whether
    // the file changed.
    picture.modified = info.lastModified();
    picture.bytes = info.size();
    QImageReader reader(path);
    const QSize announced = reader.size();
    // A valid but empty announced size means a header with no pixels, so nothing is decoded.
    if (announced.isValid() && announced.isEmpty())
        return picture;   // a header without pixels: nothing to decode
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return picture;
    picture.size = image.size();
    picture.bitsPerPixel = bitsPerPixelOf(image);
    // Kept in the form the painter stretches fastest.
    picture.image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                  : QImage::Format_RGB32);
    return picture;
}

QStringList PicturePatterns()
{
    return {QStringLiteral("*.bmp"), QStringLiteral("*.png"), QStringLiteral("*.jpg;*.jpeg"),
            QStringLiteral("All pictures")};
}

QStringList PatternNameFilters(const QString &pattern)
{
    // The "All pictures" item expands to one pattern per format the Qt image reader supports.
    if (pattern == PicturePatterns().constLast()) {
        QStringList all;
        for (const QByteArray &format : QImageReader::supportedImageFormats())
            all << QStringLiteral("*.") + QString::fromLatin1(format);
        return all;
    }
    QStringList filters;
    // Parts are split on semicolons, with empty parts skipped and blanks trimmed.
    for (const QString &part : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        filters << part.trimmed();
    return filters;
}

QString PatternOfFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty())
        return QStringLiteral("*");
    const QString wanted = QStringLiteral("*.") + suffix;
    const QStringList patterns = PicturePatterns();
    // The last item is skipped, so the all-formats entry never matches. For example, "photo.JPEG"
    // gives suffix "jpeg" and the "*.jpg;*.jpeg" item, while "a.tif" gives "*.tif".
    for (qsizetype i = 0; i + 1 < patterns.size(); ++i)
        if (PatternNameFilters(patterns[i]).contains(wanted, Qt::CaseInsensitive))
            return patterns[i];
    return wanted;
}

// ---------------------------------------------------------------------------
// Placement

namespace {

// Pixel positions beyond 2^53 are no longer whole doubles; such a picture is
// not drawn.
constexpr double PositionLimit = 9007199254740992.0;

std::optional<qint64> roundedPosition(double v)
{
    // Non-finite values and magnitudes of 2^53 or more give no position; the rest are rounded to
    // the nearest integer.
    if (!std::isfinite(v) || std::fabs(v) >= PositionLimit)
        return std::nullopt;
    return qint64(std::llround(v));
}

bool positiveFinite(double v)
{
    return std::isfinite(v) && v > 0;
}

} // namespace

std::optional<BackgroundRect> BackgroundMapRect(QSize picture, const ViewState &view, double mapScale)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return std::nullopt;
    const double B = view.BitMapScale, Z = view.ZoomFactor, S = mapScale;
    if (!positiveFinite(B) || !positiveFinite(Z) || !positiveFinite(S))
        return std::nullopt;
    // Surface pixels per picture pixel. For example, B=50, S=1 and Z=2 give (100/50)*1/2 = 1.
    const double k = (100.0 / B) * S / Z;
    if (!positiveFinite(k))
        return std::nullopt;
    const double W = picture.width(), H = picture.height();
    // The picture is centred on the current point shifted by the offset over the zoom. For
    // example, W=400, k=1, CurrentX=300 and offset 0 give left 100.
    const auto left = roundedPosition(view.CurrentX + view.BitMapOffsetX / Z - (W / 2) * k);
    const auto top = roundedPosition(view.CurrentY + view.BitMapOffsetY / Z - (H / 2) * k);
    const auto width = roundedPosition(W * k);
    const auto height = roundedPosition(H * k);
    // A width or height that rounds to 0 leaves nothing to draw.
    if (!left || !top || !width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    return BackgroundRect{*left, *top, *width, *height};
}

std::optional<BackgroundClip> ClipBackgroundMap(const BackgroundRect &rect, QSize picture, QSize surface)
{
    if (rect.width <= 0 || rect.height <= 0 || picture.isEmpty() || surface.isEmpty())
        return std::nullopt;
    // Intersects the rectangle with the surface. For example, left -100 and width 400 on a
    // 250-wide surface give x0=0 and x1=250.
    const qint64 x0 = std::max<qint64>(rect.left, 0);
    const qint64 y0 = std::max<qint64>(rect.top, 0);
    const qint64 x1 = std::min<qint64>(rect.left + rect.width, surface.width());
    const qint64 y1 = std::min<qint64>(rect.top + rect.height, surface.height());
    if (x0 >= x1 || y0 >= y1)
        return std::nullopt;
    BackgroundClip clip;
    clip.target = QRect(int(x0), int(y0), int(x1 - x0), int(y1 - y0));
    // Picture pixels per surface pixel, along each side.
    const double sx = double(picture.width()) / double(rect.width);
    const double sy = double(picture.height()) / double(rect.height);
    clip.source = QRectF(double(x0 - rect.left) * sx, double(y0 - rect.top) * sy, double(x1 - x0) * sx,
                         double(y1 - y0) * sy);
    return clip;
}

// ---------------------------------------------------------------------------
// Keys

namespace {

struct Slide
{
    int modifiers;
    int metres;
};
// Modifiers must match exactly, so Shift alone, or all three modifiers together, slide nothing.
constexpr Slide Slides[] = {
    {ShiftModifier | CtrlModifier, 50},
    {ShiftModifier | AltModifier, 500},
    {CtrlModifier | AltModifier, 10},
};

int saturated(qint64 v)
{
    // Clamped to the int range, so repeated slides stop at the limits instead of wrapping.
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

int BackgroundSlideStep(int modifiers)
{
    for (const Slide &s : Slides)
        if (s.modifiers == modifiers)
            return s.metres;
    return 0;
}

bool SlideBackgroundMap(ViewState &view, MapKey key, int modifiers)
{
    const int step = BackgroundSlideStep(modifiers);
    if (step == 0)
        return false;
    switch (key) {
    // Left and Up lower the offset and Right and Down raise it, each by the step in metres.
    case MapKey::Left: view.BitMapOffsetX = saturated(qint64(view.BitMapOffsetX) - step); return true;
    case MapKey::Right: view.BitMapOffsetX = saturated(qint64(view.BitMapOffsetX) + step); return true;
    case MapKey::Up: view.BitMapOffsetY = saturated(qint64(view.BitMapOffsetY) - step); return true;
    case MapKey::Down: view.BitMapOffsetY = saturated(qint64(view.BitMapOffsetY) + step); return true;
    default: return false;
    }
}

// ---------------------------------------------------------------------------
// The dialog's texts

namespace {

constexpr double SmallestScale = 0.01;
constexpr double ScaleLimit = 500.0;

bool acceptedScale(double scale)
{
    // Both the value and its rounding to hundredths must stay below 500. For example, 499.996
    // rounds to 500.00 and is refused, and 0.009 is refused as below 0.01.
    return std::isfinite(scale) && scale >= SmallestScale && scale < ScaleLimit
           && std::round(scale * 100.0) < ScaleLimit * 100.0;
}

} // namespace

QString BackgroundScaleText(double scale)
{
    return QString::number(scale, 'f', 2);
}

QString BackgroundOffsetText(int offset)
{
    return QString::number(double(offset), 'f', 1);
}

ScaleCheck CheckBackgroundScale(const QString &text)
{
    // A blank field becomes "0", which is numeric, so it ends as OutOfRange rather than
    // NotANumber.
    QString typed = text.trimmed();
    if (typed.isEmpty())
        typed = QStringLiteral("0");
    ScaleCheck check;
    if (!IsNumericText(typed)) {
        check.result = ScaleCheck::NotANumber;
        return check;
    }
    const double value = ParseNumber(typed);
    if (!acceptedScale(value)) {
        check.result = ScaleCheck::OutOfRange;
        return check;
    }
    check.result = ScaleCheck::Accepted;
    // Stored to hundredths, e.g. 1.256 becomes 1.26.
    check.scale = std::round(value * 100.0) / 100.0;
    return check;
}

QString ScaleRefusalText(ScaleCheck::Result result)
{
    QString text = QStringLiteral("Scale value must be numeric, greater than 0 and less than 500 pixels.");
    // The two refusals differ only by a trailing blank.
    if (result == ScaleCheck::NotANumber)
        text += QLatin1Char(' ');
    return text;
}

int BackgroundOffsetOf(const QString &text)
{
    // Rounds halves to even, then clamps to the int range instead of overflowing.
    const double v = RoundHalfEven(ParseNumber(text));
    if (v >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(v);
}

double StartingBackgroundScale(double stored)
{
    return acceptedScale(stored) ? stored : 1.0;
}

// ---------------------------------------------------------------------------
// The kept picture

bool BackgroundMap::current(const QString &path) const
{
    if (!holds(path))
        return false;
    const QFileInfo info(path);
    // Besides holding a valid picture of the same path, the file must still be a regular file with
    // the recorded time and size.
    return info.isFile() && info.lastModified() == m_picture.modified && info.size() == m_picture.bytes;
}

bool BackgroundMap::load(const QString &path)
{
    if (current(path))
        return true;
    // Counts every decode attempt, failed ones included.
    ++m_decodes;
    m_picture = ReadBackgroundPicture(path);
    if (!m_picture.isValid()) {
        // A failed read leaves an empty picture, so holds() is false for every path until a later
        // read succeeds.
        m_picture = BackgroundPicture();
        return false;
    }
    return true;
}

void BackgroundMap::adopt(BackgroundPicture picture)
{
    // An invalid picture clears what was kept.
    m_picture = picture.isValid() ? std::move(picture) : BackgroundPicture();
}

void BackgroundMap::clear()
{
    m_picture = BackgroundPicture();
}

bool BackgroundMap::draw(QPainter &painter, const ViewState &view, double mapScale, QSize surface)
{
    // With no file named there is nothing to draw, and that counts as success.
    if (view.BitMapFile.isEmpty())
        return true;
    if (!load(view.BitMapFile))
        return false;
    const std::optional<BackgroundRect> rect = BackgroundMapRect(m_picture.size, view, mapScale);
    // A picture that cannot be placed, or lies off the surface, is skipped and still returns true.
    if (!rect)
        return true;
    const std::optional<BackgroundClip> clip = ClipBackgroundMap(*rect, m_picture.size, surface);
    if (!clip)
        return true;
    // Scales the clipped picture part into the target pixels.
    painter.drawImage(QRectF(clip->target), m_picture.image, clip->source);
    return true;
}

} // namespace veldrin
