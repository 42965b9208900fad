// The background map's rules: the rectangle it covers and its clipping, the
// slide keys, the dialog's scale and offset texts, reading pictures (top-down
// bitmaps, short and empty files), and the picture kept between redraws.

#include "mapview/BackgroundMap.h"

#include "TestSupport.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace veldrin;

namespace {

// Extends the view with the background scale and offsets in metres, offsets 0 unless given.
ViewState viewAt(int currentX, int currentY, double zoom, double scale, int offsetX = 0, int offsetY = 0)
{
    ViewState v;
    v.CurrentX = currentX;
    v.CurrentY = currentY;
    v.ZoomFactor = zoom;
    v.BitMapScale = scale;
    v.BitMapOffsetX = offsetX;
    v.BitMapOffsetY = offsetY;
    return v;
}

// An ASSERT in a void helper only returns from the helper, but a failed open still marks the test
// failed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Values are stored little-endian, as the Windows bitmap format requires.
void put16(QByteArray &b, int at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}

void put32(QByteArray &b, int at, qint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

// A 24-bit Windows bitmap written by hand; a negative height stores the rows
// top-down. Each row is given as its pixels' colours.
QByteArray handBitmap(int width, int height, const std::vector<std::vector<QRgb>> &storedRows)
{
    // Rows are padded to a multiple of four bytes: width 3 takes 9 bytes, rounded up to 12.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const int rows = std::abs(height);
    // The 54 bytes are the 14-byte file header and the 40-byte info header; the fields written are
    // the file size at 2, the pixel start at 10, the info header size at 14, width at 18, height
    // at 22, planes at 26, bits per pixel at 28 and the pixel bytes at 34.
    QByteArray b(54 + rowBytes * rows, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, qint32(b.size()));
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, width);
    put32(b, 22, height);
    put16(b, 26, 1);
    put16(b, 28, 24);
    put32(b, 34, rowBytes * rows);
    // Rows not given stay zero, and a height of 0 leaves the header alone; each pixel is stored
    // blue, green, red.
    for (int r = 0; r < rows && r < int(storedRows.size()); ++r)
        for (int x = 0; x < width; ++x) {
            const QRgb c = storedRows[size_t(r)][size_t(x)];
            char *p = b.data() + 54 + r * rowBytes + x * 3;
            p[0] = char(qBlue(c));
            p[1] = char(qGreen(c));
            p[2] = char(qRed(c));
        }
    return b;
}

} // namespace

// ---------------------------------------------------------------------------
// Placement

TEST(BackgroundMapPlacement, RectangleFollowsScaleZoomMapScaleAndOffsets)
{
    struct Case
    {
        const char *name;
        QSize picture;
        ViewState view;
        double mapScale;
        BackgroundRect expected;
    };
    const Case cases[] = {
        // 1000 px at 100 px per 100 m cover 1000 m: 500 px at 2 m per pixel,
        // centred on the reference point.
        {"1000 px, scale 100, zoom 2", {1000, 600}, viewAt(400, 300, 2, 100), 1, {150, 150, 500, 300}},
        // Offset Y 100 m south: 50 px lower at 2 m per pixel.
        {"offset Y 100", {1000, 600}, viewAt(400, 300, 2, 100, 0, 100), 1, {150, 200, 500, 300}},
        {"offset X -100", {1000, 600}, viewAt(400, 300, 2, 100, -100, 0), 1, {100, 150, 500, 300}},
        // The design's map scale stretches the picture with the design.
        {"map scale 2", {1000, 600}, viewAt(400, 300, 2, 100), 2, {-100, 0, 1000, 600}},
        // 1.25 px per 100 m at 5 m per pixel: 16 surface pixels per picture pixel.
        {"scale 1.25", {10, 10}, viewAt(0, 0, 5, 1.25), 1, {-80, -80, 160, 160}},
        // The smallest scale at the closest zoom: far beyond 32 bits, still exact.
        {"scale 0.01, zoom 0.05", {1000, 1000}, viewAt(0, 0, 0.05, 0.01), 1,
         {-100000000, -100000000, 200000000, 200000000}},
    };
    for (const Case &c : cases) {
        // The expected rectangles follow width = picture pixels × 100 / scale × map scale / zoom,
        // centred on CurrentX and CurrentY and moved by offset / zoom: 1000 × 100 / 100 × 1 / 2 =
        // 500 px, left 400 − 250 = 150, and an offset Y of 100 adds 50 to the top.
        const std::optional<BackgroundRect> r = BackgroundMapRect(c.picture, c.view, c.mapScale);
        ASSERT_TRUE(r.has_value()) << c.name;
        EXPECT_EQ(r->left, c.expected.left) << c.name;
        EXPECT_EQ(r->top, c.expected.top) << c.name;
        EXPECT_EQ(r->width, c.expected.width) << c.name;
        EXPECT_EQ(r->height, c.expected.height) << c.name;
    }
}

TEST(BackgroundMapPlacement, NothingIsPlacedForUnusableValues)
{
    // Each case must give no rectangle at all rather than one with wrong or meaningless numbers.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char *name;
        QSize picture;
        ViewState view;
        double mapScale;
    };
    const Case cases[] = {
        {"0x0 picture", {0, 0}, viewAt(0, 0, 1, 1), 1},
        {"scale 0", {100, 100}, viewAt(0, 0, 1, 0), 1},
        {"negative scale", {100, 100}, viewAt(0, 0, 1, -2), 1},
        {"zoom 0", {100, 100}, viewAt(0, 0, 0, 1), 1},
        {"zoom NaN", {100, 100}, viewAt(0, 0, nan, 1), 1},
        {"map scale 0", {100, 100}, viewAt(0, 0, 1, 1), 0},
        {"map scale infinite", {100, 100}, viewAt(0, 0, 1, 1), inf},
        // Wider than whole doubles can place.
        {"map scale 1e300", {100, 100}, viewAt(0, 0, 1, 1), 1e300},
        // Rounds to no pixel at all.
        {"huge scale", {1, 1}, viewAt(0, 0, 1000, 499), 1},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(BackgroundMapRect(c.picture, c.view, c.mapScale).has_value()) << c.name;
}

TEST(BackgroundMapPlacement, ClippingKeepsTheVisiblePartAndItsPicturePixels)
{
    const QSize surface(400, 300);
    struct Case
    {
        const char *name;
        BackgroundRect rect;
        QSize picture;
        QRect target;
        QRectF source;
    };
    // The source is the picture part behind the visible target, kept fractional: a 100 by 40
    // rectangle for a 50 by 20 picture shows 2 surface pixels per picture pixel, so 50 by 20
    // visible gives 25 by 10; in the covering case one picture pixel is 200000 px and 400 visible
    // pixels are 0.002 of one, starting at 100000000 / 200000 = 500.
    const Case cases[] = {
        {"inside", {10, 20, 100, 50}, {200, 100}, {10, 20, 100, 50}, {0, 0, 200, 100}},
        {"left and top cut", {-50, -10, 100, 50}, {100, 50}, {0, 0, 50, 40}, {50, 10, 50, 40}},
        {"right and bottom cut", {350, 280, 100, 40}, {50, 20}, {350, 280, 50, 20}, {0, 0, 25, 10}},
        // A picture far larger than the surface: only the pixels behind it.
        {"covering", {-100000000, -100000000, 200000000, 200000000}, {1000, 1000}, {0, 0, 400, 300},
         {500, 500, 0.002, 0.0015}},
    };
    for (const Case &c : cases) {
        const std::optional<BackgroundClip> clip = ClipBackgroundMap(c.rect, c.picture, surface);
        ASSERT_TRUE(clip.has_value()) << c.name;
        EXPECT_EQ(clip->target, c.target) << c.name;
        EXPECT_NEAR(clip->source.x(), c.source.x(), 1e-9) << c.name;
        EXPECT_NEAR(clip->source.y(), c.source.y(), 1e-9) << c.name;
        EXPECT_NEAR(clip->source.width(), c.source.width(), 1e-9) << c.name;
        EXPECT_NEAR(clip->source.height(), c.source.height(), 1e-9) << c.name;
    }
    // Rectangles that start at the right or bottom edge, or end exactly at the left or top edge,
    // have no visible pixel.
    const BackgroundRect outside[] = {{400, 0, 10, 10}, {-10, 0, 10, 10}, {0, 300, 10, 10}, {0, -20, 10, 20}};
    for (const BackgroundRect &r : outside)
        EXPECT_FALSE(ClipBackgroundMap(r, {10, 10}, surface).has_value()) << r.left << "," << r.top;
}

TEST(BackgroundMapPlacement, DrawingPutsThePictureWhereTheRectangleSays)
{
    QTemporaryDir dir;
    // Left half red, right half blue.
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QPainter(&picture).fillRect(50, 0, 50, 50, Qt::blue);
    const QString path = dir.filePath(QStringLiteral("halves.png"));
    ASSERT_TRUE(picture.save(path));

    QImage surface(400, 300, QImage::Format_RGB32);
    surface.fill(Qt::black);
    ViewState v = viewAt(200, 150, 1, 100, 0, 100);   // 1 px per metre, 100 m south
    v.BitMapFile = path;
    BackgroundMap map;
    {
        QPainter p(&surface);
        // The map scale passed is 1; draw returns true when the picture was placed.
        ASSERT_TRUE(map.draw(p, v, 1.0, surface.size()));
    }
    // Covers x 150..249, y 225..274.
    EXPECT_EQ(surface.pixel(151, 230), QColor(Qt::red).rgb());
    EXPECT_EQ(surface.pixel(248, 270), QColor(Qt::blue).rgb());
    EXPECT_EQ(surface.pixel(149, 230), QColor(Qt::black).rgb());
    EXPECT_EQ(surface.pixel(200, 220), QColor(Qt::black).rgb());
    EXPECT_EQ(surface.pixel(200, 276), QColor(Qt::black).rgb());

    // The smallest scale close up: one picture pixel covers the whole surface.
    surface.fill(Qt::black);
    // A picture pixel is 10 km: the red half's middle, 25 pixels west of the
    // centre, goes under the reference point.
    v = viewAt(200, 150, 0.05, 0.01, 250000, 0);
    v.BitMapFile = path;
    {
        QPainter p(&surface);
        ASSERT_TRUE(map.draw(p, v, 1.0, surface.size()));
    }
    // Both corners are red because one red picture pixel covers the whole surface.
    EXPECT_EQ(surface.pixel(0, 0), QColor(Qt::red).rgb());
    EXPECT_EQ(surface.pixel(399, 299), QColor(Qt::red).rgb());
}

// ---------------------------------------------------------------------------
// Keys

TEST(BackgroundMapKeys, TwoModifierArrowsSlideTheOffsets)
{
    struct Case
    {
        MapKey key;
        int modifiers;
        int dx, dy;
    };
    // Shift with Ctrl moves 50 m, Shift with Alt 500 m and Ctrl with Alt 10 m; Up lowers the Y
    // offset.
    const Case cases[] = {
        {MapKey::Left, ShiftModifier | CtrlModifier, -50, 0},   // 50 m west
        {MapKey::Right, ShiftModifier | CtrlModifier, 50, 0},
        {MapKey::Up, ShiftModifier | AltModifier, 0, -500},     // north: less south
        {MapKey::Down, ShiftModifier | AltModifier, 0, 500},
        {MapKey::Left, CtrlModifier | AltModifier, -10, 0},
        {MapKey::Down, CtrlModifier | AltModifier, 0, 10},
    };
    for (const Case &c : cases) {
        ViewState v = viewAt(0, 0, 1, 1, 7, -3);
        EXPECT_TRUE(SlideBackgroundMap(v, c.key, c.modifiers));
        EXPECT_EQ(v.BitMapOffsetX, 7 + c.dx) << int(c.key) << " " << c.modifiers;
        EXPECT_EQ(v.BitMapOffsetY, -3 + c.dy) << int(c.key) << " " << c.modifiers;
    }
    // One modifier, three, none or another key: not a slide.
    const int others[] = {NoModifier, ShiftModifier, CtrlModifier, AltModifier,
                          ShiftModifier | CtrlModifier | AltModifier};
    // Each of these combinations must return false and leave the offsets unchanged.
    for (int mods : others) {
        ViewState v;
        EXPECT_FALSE(SlideBackgroundMap(v, MapKey::Left, mods)) << mods;
        EXPECT_EQ(v.BitMapOffsetX, 0);
    }
    ViewState v;
    EXPECT_FALSE(SlideBackgroundMap(v, MapKey::F7, ShiftModifier | CtrlModifier));
    // The offsets stop at the ends of their range.
    v.BitMapOffsetX = std::numeric_limits<int>::max() - 5;
    EXPECT_TRUE(SlideBackgroundMap(v, MapKey::Right, ShiftModifier | AltModifier));
    // max − 5 plus 500 stops at the largest int instead of wrapping to a negative offset.
    EXPECT_EQ(v.BitMapOffsetX, std::numeric_limits<int>::max());
}

// ---------------------------------------------------------------------------
// The dialog's texts

TEST(BackgroundMapTexts, ScaleTextsAreCheckedAndKeptInHundredths)
{
    const QString outOfRange = QStringLiteral("Scale value must be numeric, greater than 0 and less than 500 pixels.");
    struct Case
    {
        const char *text;
        ScaleCheck::Result result;
        double scale;
    };
    // After rounding to hundredths the scale must lie strictly between 0 and 500; blanks around
    // the text are dropped, a comma works as the decimal point, and any trailing character makes
    // it not a number, while 2.346 is kept as 2.35.
    const Case cases[] = {
        {"0", ScaleCheck::OutOfRange, 0},
        {"", ScaleCheck::OutOfRange, 0},        // empty counts as 0
        {"0.005", ScaleCheck::OutOfRange, 0},   // would be stored as 0
        {"0.009", ScaleCheck::OutOfRange, 0},
        {"0.01", ScaleCheck::Accepted, 0.01},
        {"-3", ScaleCheck::OutOfRange, 0},
        {"500", ScaleCheck::OutOfRange, 0},
        {"600", ScaleCheck::OutOfRange, 0},
        {"499.996", ScaleCheck::OutOfRange, 0},   // would be stored as 500
        {"499.5", ScaleCheck::Accepted, 499.5},
        {"1.25", ScaleCheck::Accepted, 1.25},
        {" 1,25 ", ScaleCheck::Accepted, 1.25},
        {"2.346", ScaleCheck::Accepted, 2.35},
        {"abc", ScaleCheck::NotANumber, 0},
        {"12x", ScaleCheck::NotANumber, 0},
    };
    for (const Case &c : cases) {
        const ScaleCheck check = CheckBackgroundScale(QString::fromLatin1(c.text));
        EXPECT_EQ(check.result, c.result) << c.text;
        if (c.result == ScaleCheck::Accepted) {
            EXPECT_DOUBLE_EQ(check.scale, c.scale) << c.text;
        }
    }
    EXPECT_EQ(ScaleRefusalText(ScaleCheck::OutOfRange), outOfRange);
    // The refusal for a non-number is the out-of-range text with one trailing space; both strings
    // are pinned exactly.
    EXPECT_EQ(ScaleRefusalText(ScaleCheck::NotANumber), outOfRange + QLatin1Char(' '));
}

TEST(BackgroundMapTexts, FieldsShowTwoDecimalsForTheScaleAndOneForOffsets)
{
    EXPECT_EQ(BackgroundScaleText(1.25), QStringLiteral("1.25"));   // never 1.3
    EXPECT_EQ(BackgroundScaleText(1), QStringLiteral("1.00"));
    EXPECT_EQ(BackgroundScaleText(0.01), QStringLiteral("0.01"));
    EXPECT_EQ(BackgroundScaleText(499.5), QStringLiteral("499.50"));
    EXPECT_EQ(BackgroundOffsetText(-120), QStringLiteral("-120.0"));
    EXPECT_EQ(BackgroundOffsetText(0), QStringLiteral("0.0"));
    // A stored scale the dialog would refuse starts as 1.
    const std::pair<double, double> starts[] = {{0, 1}, {0.01, 0.01}, {2.5, 2.5}, {500, 1}, {600, 1}};
    for (const auto &[stored, start] : starts)
        EXPECT_DOUBLE_EQ(StartingBackgroundScale(stored), start) << stored;
    // Offsets round halves to the even neighbour (12.5 to 12, 13.5 to 14), -7.6 goes to -8, empty
    // text gives 0, and values beyond int range stop at its ends.
    const std::pair<const char *, int> offsets[] = {{"12.5", 12}, {"13.5", 14}, {"-7.6", -8}, {"", 0},
                                                    {"99999999999", std::numeric_limits<int>::max()},
                                                    {"-99999999999", std::numeric_limits<int>::min()}};
    for (const auto &[text, value] : offsets)
        EXPECT_EQ(BackgroundOffsetOf(QString::fromLatin1(text)), value) << text;
}

TEST(BackgroundMapTexts, PatternsAndColours)
{
    EXPECT_EQ(PicturePatterns().first(), QStringLiteral("*.bmp"));
    // The extension is matched in any case, jpg and jpeg share one pattern, and a file without an
    // extension gets "*".
    const std::pair<const char *, const char *> patterns[] = {
        {"/maps/a.BMP", "*.bmp"}, {"b.png", "*.png"}, {"c.jpeg", "*.jpg;*.jpeg"}, {"c.JPG", "*.jpg;*.jpeg"},
        {"d.tif", "*.tif"}, {"/maps/noext", "*"}};
    for (const auto &[file, pattern] : patterns)
        EXPECT_EQ(PatternOfFile(QString::fromLatin1(file)), QString::fromLatin1(pattern)) << file;
    // A pattern splits on semicolons; a label that is not a pattern, such as All pictures, expands
    // to a list that includes *.png.
    EXPECT_EQ(PatternNameFilters(QStringLiteral("*.jpg;*.jpeg")),
              (QStringList{QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}));
    EXPECT_TRUE(PatternNameFilters(QStringLiteral("All pictures")).contains(QStringLiteral("*.png")));
    // Every depth of 16 bits and above reads as 16.7 million.
    const std::pair<int, const char *> colours[] = {{1, "2"}, {4, "16"}, {8, "256"}, {16, "16.7 million"},
                                                    {24, "16.7 million"}, {32, "16.7 million"}};
    for (const auto &[bits, text] : colours)
        EXPECT_EQ(ColoursText(bits), QString::fromLatin1(text)) << bits;
}

// ---------------------------------------------------------------------------
// Reading pictures

TEST(BackgroundMapPictures, TopDownBitmapHasItsRealHeightAndRowOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("topdown.bmp"));
    // Three wide, two high, stored top row first: the header says -2.
    writeFile(path, handBitmap(3, -2, {{qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(255, 0, 0)},
                                       {qRgb(0, 0, 255), qRgb(0, 0, 255), qRgb(0, 0, 255)}}));
    const BackgroundPicture p = ReadBackgroundPicture(path);
    ASSERT_TRUE(p.isValid());
    EXPECT_EQ(p.size, QSize(3, 2));
    EXPECT_EQ(p.image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(p.image.pixel(2, 1), qRgb(0, 0, 255));
    EXPECT_EQ(p.infoText(), QStringLiteral("Image : 3 x 2 pixels, 16.7 million colors"));
}

TEST(BackgroundMapPictures, FormatsAndDepthsGiveTheirColours)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *file;
        QImage::Format format;
        int colours;   // palette entries, 0 for none
        const char *text;
    };
    // The colour text follows the palette size, and any picture without a palette, PNG and JPEG
    // included, reads 16.7 million.
    const Case cases[] = {
        {"mono.bmp", QImage::Format_Mono, 2, "2"},
        {"sixteen.bmp", QImage::Format_Indexed8, 16, "16"},
        {"palette.bmp", QImage::Format_Indexed8, 256, "256"},
        {"true.bmp", QImage::Format_RGB32, 0, "16.7 million"},
        {"true.png", QImage::Format_RGB32, 0, "16.7 million"},
        {"photo.jpg", QImage::Format_RGB32, 0, "16.7 million"},
    };
    for (const Case &c : cases) {
        QImage image(40, 30, c.format);
        if (c.colours > 0) {
            QList<QRgb> table;
            for (int i = 0; i < c.colours; ++i)
                table << qRgb(i, 255 - i, i / 2);
            image.setColorTable(table);
            // On a palette picture fill takes an index, here entry 1.
            image.fill(1);
        } else {
            image.fill(Qt::darkGreen);
        }
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        ASSERT_TRUE(image.save(path)) << c.file;
        const BackgroundPicture p = ReadBackgroundPicture(path);
        ASSERT_TRUE(p.isValid()) << c.file;
        EXPECT_EQ(p.size, QSize(40, 30)) << c.file;
        EXPECT_EQ(p.colours(), QString::fromLatin1(c.text)) << c.file;
    }
}

TEST(BackgroundMapPictures, EmptyShortAndBrokenFilesAreRefused)
{
    QTemporaryDir dir;
    // A bitmap with a full header but no pixels, and one cut to 30 of its 54 header bytes.
    QByteArray noPixels = handBitmap(0, 0, {});
    QByteArray truncated = handBitmap(64, 64, {}).left(30);
    const std::pair<const char *, QByteArray> files[] = {
        {"empty.bmp", QByteArray()},
        {"short.bmp", QByteArray("BM\x10\0\0\0", 6)},
        {"header-only.bmp", truncated},
        {"zero.bmp", noPixels},
        {"garbage.png", QByteArray(200, '\x5a')},
        {"text.jpg", QByteArray("not a picture at all")},
    };
    for (const auto &[name, bytes] : files) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        writeFile(path, bytes);
        EXPECT_FALSE(ReadBackgroundPicture(path).isValid()) << name;
    }
    // A missing file, a folder and an empty path are all refused as well.
    EXPECT_FALSE(ReadBackgroundPicture(dir.filePath(QStringLiteral("missing.bmp"))).isValid());
    EXPECT_FALSE(ReadBackgroundPicture(dir.path()).isValid());   // a folder
    EXPECT_FALSE(ReadBackgroundPicture(QString()).isValid());
    EXPECT_EQ(InvalidPictureText(), QStringLiteral("No file or invalid file selected."));
    EXPECT_EQ(InvalidPictureTitle(), QStringLiteral("Veldrin"));
}

// ---------------------------------------------------------------------------
// The kept picture

TEST(BackgroundMapPictures, ThePictureIsDecodedOnceUntilItsFileChanges)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.png"));
    const QString b = dir.filePath(QStringLiteral("b.bmp"));
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    ASSERT_TRUE(image.save(a));
    ASSERT_TRUE(image.save(b));

    // The map keeps the decoded picture between draws; decodeCount tells how often a file was read
    // from disk.
    BackgroundMap map;
    QImage surface(200, 100, QImage::Format_RGB32);
    ViewState v = viewAt(100, 50, 1, 100);
    v.BitMapFile = a;
    auto draw = [&] {
        QPainter p(&surface);
        return map.draw(p, v, 1.0, surface.size());
    };
    for (double zoom : {1.0, 2.0, 0.5, 5.0}) {   // zooms and redraws read nothing again
        v.ZoomFactor = zoom;
        EXPECT_TRUE(draw());
    }
    EXPECT_EQ(map.decodeCount(), 1);

    // A different file name forces a new read.
    v.BitMapFile = b;
    EXPECT_TRUE(draw());
    EXPECT_EQ(map.decodeCount(), 2);

    // The file is replaced by a larger picture: read again.
    QImage larger(40, 10, QImage::Format_RGB32);
    larger.fill(Qt::cyan);
    ASSERT_TRUE(larger.save(b));
    // Same name, new content: read again, and the new size shows the kept picture was replaced.
    EXPECT_TRUE(draw());
    EXPECT_EQ(map.decodeCount(), 3);
    EXPECT_EQ(map.picture().size, QSize(40, 10));

    // A picture the dialog read is taken as it is.
    map.adopt(ReadBackgroundPicture(a));
    v.BitMapFile = a;
    EXPECT_TRUE(draw());
    EXPECT_EQ(map.decodeCount(), 3);

    // Gone or damaged: nothing kept, drawing fails.
    ASSERT_TRUE(QFile::remove(a));
    // The removed file makes draw fail and drops the kept picture.
    EXPECT_FALSE(draw());
    EXPECT_FALSE(map.picture().isValid());
    writeFile(b, QByteArray("damaged"));
    v.BitMapFile = b;
    EXPECT_FALSE(draw());
    // No file named: nothing to draw, nothing read.
    const int decodes = map.decodeCount();
    v.BitMapFile.clear();
    // With no file named draw still returns true and the count stays the same.
    EXPECT_TRUE(draw());
    EXPECT_EQ(map.decodeCount(), decodes);
}
