/*
 * Tests the design writer and the save commands on top of the DesignTest fixture. Objects are
 * created in an emptied document and written to bytes at a chosen FS version; in round trips they
 * are read back into the same document. The checks cover the line layout and section order, the
 * shape of each written row, numbers that ignore the locale, and escaping of values that would
 * break a word. They also cover stability across repeated saves, Windows-1252 replacement, and
 * failed saves. FixedChooser answers the save path question with a set text and counts how often
 * it was asked, for the cancelled and chosen Save As paths.
 */
#include "DesignTestSupport.h"
#include "TestSupport.h"

#include "designfile/VdnSyntax.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <unistd.h>

using namespace veldrin;
using designtest::DesignTest;

namespace {

// Starts every test from a cleared document, so the first object of each kind gets number 1 and no
// earlier object reaches the written bytes.
struct WriterTest : DesignTest
{
    void SetUp() override
    {
        DesignTest::SetUp();
        ClearDocument(doc);
    }

    // Returns the object's number within its kind: creating Bat, Pis, Bat gives 1, 1, 2. The
    // creation is confirmed before the number is returned.
    int create(ObjectKind kind, double x = 0, double y = 0)
    {
        const int n = CreateObject(doc, kind, x, y, 1.0, sink);
        ConfirmCreation(doc);
        return n;
    }

    // Writes the design and reads it back into the same document.
    QByteArray roundTrip(int fsVersion = 3)
    {
        // The bytes are returned so that a test can also inspect what was read.
        const QByteArray bytes = written(fsVersion);
        ReadDesignBytes(doc, bytes, design(), options, sink);
        return bytes;
    }

    // Every cell and point of the document, as text.
    QStringList snapshot() const
    {
        QStringList out;
        // Rows run from 1 to rowCount and columns from 0 to lastColumn, so column 0 is included
        // with the values.
        auto table = [&](const PropertyTable &t) {
            for (int r = 1; r <= t.rowCount(); ++r)
                for (int c = 0; c <= t.lastColumn(); ++c)
                    out << t.text(r, c);
        };
        // The order is fixed: sections, macro lines, each object's rows and points, then three
        // FS2000 fields, so two snapshots compare entry by entry.
        for (Section s : {Section::General, Section::Reference, Section::Scene, Section::Dyn2, Section::Inclure})
            table(doc.section(s));
        for (const PropertyTable &line : doc.macroLines)
            table(line);
        for (ObjectKind kind : AllObjectKinds)
            for (int n = 1; n <= doc.count(kind); ++n) {
                table(doc.object(kind, n)->rows);
                for (const LocalPoint &p : doc.object(kind, n)->points)
                    out << QString::number(p.x) + "," + QString::number(p.y) + "," + QString::number(p.z);
            }
        out << doc.fs2000.group << doc.fs2000.id << doc.fs2000.exclLat1;
        return out;
    }

    QList<QByteArray> lines(const QByteArray &bytes) const
    {
        // The last piece is the empty text after the final "\r\n", and chop(1) drops each line's
        // carriage return; this relies on every line ending with "\r\n", which the first test
        // checks.
        QList<QByteArray> out = bytes.split('\n');
        out.removeLast();  // after the last line end
        for (QByteArray &l : out)
            l.chop(1);
        return out;
    }
};

struct FixedChooser : SavePathChooser
{
    QString answer;
    int asked = 0;
    QString chooseSavePath(const DesignLocation &) override
    {
        ++asked;
        // An empty answer makes SaveCommand report Cancelled, as the Save As test shows.
        return answer;
    }
};

} // namespace

TEST_F(WriterTest, TheFileHasItsLayoutAndEveryLineEndsWithCarriageReturnAndLineFeed)
{
    create(ObjectKind::Bat);
    create(ObjectKind::Pis);
    create(ObjectKind::Bat);
    const QByteArray bytes = written(2);
    // Every line feed and every carriage return belongs to a "\r\n" pair, so no line ends with a
    // bare one.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
    const QList<QByteArray> l = lines(bytes);
    // The file opens with a comment naming the file, then two lines holding one blank each before
    // GENERAL.
    EXPECT_EQ(l[0], "; test.vdn");
    EXPECT_EQ(l[1], " ");
    EXPECT_EQ(l[2], " ");
    EXPECT_EQ(l[3], "GENERAL");
    QList<QByteArray> headers;
    // A header is any line that is not a key line, a comment or a one-blank spacer.
    for (const QByteArray &line : l)
        if (!line.startsWith('-') && !line.startsWith(';') && line != " ")
            headers << line;
    // PISTE comes before both buildings although a building was created first, so sections follow
    // kind order, not creation order.
    EXPECT_EQ(headers, (QList<QByteArray>{"GENERAL", "REFERENCE", "SCENE", "PISTE 1", "BATIMENT 1", "BATIMENT 2",
                                          "FIN"}));
    EXPECT_EQ(l.mid(l.size() - 3), (QList<QByteArray>{" ", " ", "FIN"}));
    // An object section is preceded by a one-blank spacer line.
    EXPECT_EQ(l[l.indexOf("BATIMENT 1") - 1], " ");

    // FS2000 from the FS2000 setting on; fuel, DYN2 and includes when present.
    create(ObjectKind::Fue);
    doc.dyn2Present = true;
    doc.inclurePresent = true;
    const QList<QByteArray> all = lines(written(3));
    const QList<QByteArray> tail{"BATIMENT 2", "FUEL", "DYN2", "INCLURE", "FS2000", "FIN"};
    // Each header is searched from the index of the one before it; i greater than at - 1 means it
    // was found at or after that index, and a missing header gives -1 and fails.
    qsizetype at = 0;
    for (const QByteArray &h : tail) {
        const qsizetype i = all.indexOf(h, at);
        EXPECT_GT(i, at - 1) << h.constData();
        at = i;
    }
    EXPECT_EQ(all[all.indexOf("FS2000") - 1], " ");
    EXPECT_EQ(all[all.indexOf("FS2000") + 1], "-GROUP = ");
    // FLATELEV sits 21 lines after the FS2000 header.
    EXPECT_EQ(all[all.indexOf("FS2000") + 21], "-FLATELEV = 0");
}

TEST_F(WriterTest, RowsHaveTheirWrittenShapes)
{
    const int bat = create(ObjectKind::Bat);
    const int pol = create(ObjectKind::Pol);
    const int rte = create(ObjectKind::Rte);
    const int p3d = create(ObjectKind::P3d);
    doc.setCell(ObjectKind::Pol, pol, rows::pol::TEXTURE, 1, Cell("grass.bmp"));
    doc.setCell(ObjectKind::Pol, pol, rows::pol::TEXTURE, 2, Cell(2.0));
    QByteArray b = written();
    // The search starts at BATIMENT 1 so that the building's DETAIL line is found and not an
    // earlier one.
    EXPECT_EQ(writtenLine(b.mid(b.indexOf("BATIMENT 1")), "-DETAIL"), "-DETAIL =  VERYSPARSE  ");
    EXPECT_EQ(writtenLine(b, "-ECHELLE"), "-ECHELLE =  1 CM");
    // The texture file name and its number column are joined by one blank, with no trailing
    // blanks.
    EXPECT_EQ(writtenLine(b, "-TEXTURE"), "-TEXTURE =  grass.bmp 2");
    EXPECT_EQ(writtenLine(b, "-POLY3D"), "-POLY3D = ");
    EXPECT_EQ(writtenLine(b, "-TAILLE"), "-TAILLE =  1");
    // Including "\r" in the search matches only a LONGUEUR line with nothing after "= ".
    EXPECT_EQ(writtenLine(b, "-LONGUEUR = \r").left(12), "-LONGUEUR = ");
    EXPECT_TRUE(b.contains("\r\n-LONGUEUR = \r\n-LARGEUR = \r\n"));  // the 3D object has a scale

    doc.setCell(ObjectKind::Pol, pol, rows::pol::TEXTURE, 1, Cell());
    doc.setCell(ObjectKind::Rte, rte, rows::rte::POLY3D, 1, Cell("&LISBOUL1"));
    // "1,5" typed with a comma is written as 1.5 in this column.
    doc.setCell(ObjectKind::Rte, rte, rows::rte::POLY3D, 2, Cell("1,5"));
    doc.setCell(ObjectKind::Rte, rte, rows::rte::POLY3D, 3, Cell("90"));
    doc.setCell(ObjectKind::P3d, p3d, rows::p3d::TAILLE, 1, Cell(0.0));
    doc.setCell(ObjectKind::P3d, p3d, rows::p3d::LONGUEUR, 1, Cell(40.25));
    b = written();
    // Once the file name is cleared, no TEXTURE row is expected in the output.
    EXPECT_EQ(writtenLine(b, "-TEXTURE"), "<missing>");
    EXPECT_EQ(writtenLine(b, "-POLY3D"), "-POLY3D =  &LISBOUL1 1.5 90    ");
    EXPECT_TRUE(b.contains("\r\n-LONGUEUR =  40.25\r\n"));
    EXPECT_EQ(bat, 1);
}

TEST_F(WriterTest, RunwayRowsPutPapiAndTVasiAfterVasiAndWriteAZeroIlsFrequencyEmpty)
{
    const int n = create(ObjectKind::Pis);
    // A frequency of "0" makes the ILSDEBUT row be written with blanks only.
    doc.setCell(ObjectKind::Pis, n, rows::pis::ILSDEBUT, 1, Cell("0"));
    doc.setCell(ObjectKind::Pis, n, rows::pis::ILSFIN, 1, Cell(110.5));
    doc.setCell(ObjectKind::Pis, n, rows::pis::ILSFIN, 2, Cell("MHZ"));
    doc.setCell(ObjectKind::Pis, n, rows::pis::ILSFIN, 6, Cell("Runway 27"));
    const QByteArray b = written();
    QList<QByteArray> keys;
    // Keeps only key lines that come after the PISTE 1 header, each cut at its first blank to
    // leave the key.
    for (const QByteArray &line : lines(b))
        if (line.startsWith('-') && b.indexOf("PISTE 1") < b.indexOf(line))
            keys << line.left(line.indexOf(' '));
    const qsizetype vasi = keys.indexOf("-VASIFIN");
    EXPECT_EQ(keys.mid(vasi, 6), (QList<QByteArray>{"-VASIFIN", "-PAPIDEBUT", "-PAPIFIN", "-TVASIDEBUT",
                                                    "-TVASIFIN", "-ILSDEBUT"}));
    EXPECT_EQ(writtenLine(b, "-ILSDEBUT ="), "-ILSDEBUT =            ");
    // The empty columns between the unit and the name are written as "%", and the blank in "Runway
    // 27" as "_".
    EXPECT_EQ(writtenLine(b, "-ILSFIN ="), "-ILSFIN =  110.5 MHZ % % % Runway_27     ");
}

TEST_F(WriterTest, PointsAndMacroLinesAreWrittenOncePerLine)
{
    const int pol = create(ObjectKind::Pol);
    doc.setPoint(ObjectKind::Pol, pol, 1, LocalPoint{10.5, -3, 1});
    const int rte = create(ObjectKind::Rte);
    doc.setPoint(ObjectKind::Rte, rte, 2, LocalPoint{0.1, 2, 0});
    doc.inclurePresent = true;
    doc.inclure().set(rows::inclure::MAX, 1, Cell(qint64(1)));
    doc.macroLines[0].set(1, 1, Cell("windsock.api"));
    doc.macroLines[0].set(1, 2, Cell("1   2   "));
    const QByteArray b = written();
    EXPECT_EQ(writtenLine(b, "-POINT = 1  10.5"), "-POINT = 1  10.5  -3  1  ");
    // The route point is written with two coordinates only: no third value follows 2.
    EXPECT_EQ(writtenLine(b, "-POINT = 2  0.1"), "-POINT = 2  0.1  2  ");
    const QByteArray visuel = writtenLine(b, "-VISUEL");
    EXPECT_TRUE(visuel.startsWith("-VISUEL =  windsock.api 1   2    ")) << visuel.constData();
    EXPECT_EQ(visuel.count("VISUEL"), 1);  // the key text is not written again
    // Worked length: the 10-character "-VISUEL = ", a blank, the 12-character "windsock.api", a
    // blank, the 8-character "1   2   ", a blank and 38 further characters, 71 bytes in all.
    EXPECT_EQ(visuel.size(), QByteArray("-VISUEL = ").size() + 1 + 12 + 1 + 8 + 1 + 38);
}

TEST_F(WriterTest, NumbersAlwaysUseAPointWhateverTheLocale)
{
    // The default locale is saved and restored right after writing, so the German default, which
    // uses a decimal comma, does not reach the checks or later tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const int n = create(ObjectKind::Bat, 1234.5, -0.25);
    const int pol = create(ObjectKind::Pol);
    doc.setPoint(ObjectKind::Pol, pol, 2, LocalPoint{1e-7, 2.5e6, 0});
    doc.setCell(ObjectKind::Pol, pol, rows::pol::TEXTURE, 1, Cell("t.bmp"));
    doc.setCell(ObjectKind::Pol, pol, rows::pol::TEXTURE, 2, Cell("3,5"));  // a number column
    doc.fs2000.flatElev = 263.75;
    doc.setCell(ObjectKind::Bat, n, rows::bat::LONGUEUR, 1, Cell("40,5"));      // typed with a comma
    doc.setCell(ObjectKind::Bat, n, rows::bat::ORIENTATION, 1, Cell("12,5"));   // a word column keeps its text
    const QByteArray b = written();
    QLocale::setDefault(before);
    EXPECT_EQ(writtenLine(b, "-POSX"), "-POSX =  1234.5  ");
    EXPECT_EQ(writtenLine(b, "-POSY"), "-POSY =  -0.25  ");
    // Very small and very large values come out without an exponent: 1e-7 as 0.0000001 and 2.5e6
    // as 2500000.
    EXPECT_EQ(writtenLine(b, "-POINT = 2"), "-POINT = 2  0.0000001  2500000  0  ");
    EXPECT_EQ(writtenLine(b, "-TEXTURE"), "-TEXTURE =  t.bmp 3.5");
    EXPECT_EQ(writtenLine(b, "-FLATELEV"), "-FLATELEV = 263.75");
    EXPECT_EQ(writtenLine(b, "-LONGUEUR"), "-LONGUEUR =  40.5  ");
    // Unlike LONGUEUR, the comma here is not turned into a point.
    EXPECT_EQ(writtenLine(b, "-ORIENTATION"), "-ORIENTATION =  12,5  ");
    EXPECT_EQ(n, 1);
}

TEST_F(WriterTest, TextsThatAWordCannotCarryComeBackWholeAndLeaveTheNextLinesAlone)
{
    options.readMacroFiles = false;
    const int bat = create(ObjectKind::Bat, 1, 2);
    const int pis = create(ObjectKind::Pis, 3, 4);
    const int ndb = create(ObjectKind::Ndb, 5, 6);
    const int p3d = create(ObjectKind::P3d, 7, 8);
    struct Case { ObjectKind kind; int n; int row; int column; QString value; };
    // Each case holds a semicolon, a blank, a carriage return or a percent sign that would end or
    // split a word if written raw.
    const Case cases[] = {
        {ObjectKind::Bat, bat, rows::bat::COMMENT, 1, "Terminal; see the plan\rsecond line 50% done"},
        {ObjectKind::Bat, bat, rows::bat::TYPE, 1, "01 ;011"},
        {ObjectKind::Pis, pis, rows::pis::ID, 1, "09 L"},
        {ObjectKind::Pis, pis, rows::pis::ID, 2, "R;"},
        {ObjectKind::Pis, pis, rows::pis::ILSDEBUT, 5, "I\rX"},
        {ObjectKind::Ndb, ndb, rows::ndb::NOM, 1, "A B"},
        {ObjectKind::Ndb, ndb, rows::ndb::NOM, 2, "North; beacon"},
        {ObjectKind::P3d, p3d, rows::p3d::TYPE, 1, "@/home/me/My Designs/x;y.api"},
        {ObjectKind::P3d, p3d, rows::p3d::PARAM, 1, " 1 ; 2 %"},
    };
    for (const Case &c : cases)
        doc.setCell(c.kind, c.n, c.row, c.column, Cell(c.value));
    doc.fs2000.group = "My Group; 2";
    doc.fs2000.exclLat1 = "N47 30.5 extra";
    doc.inclurePresent = true;
    doc.inclure().set(rows::inclure::MAX, 1, Cell(qint64(1)));
    doc.macroLines[0].set(1, 1, Cell("my macro.api"));
    doc.macroLines[0].set(1, 2, Cell("1   2;3   "));

    // The round trip must produce no message at all.
    roundTrip();
    EXPECT_TRUE(sink.messages.empty()) << sink.texts().join("\n").toStdString();
    for (const Case &c : cases)
        EXPECT_EQ(cell(c.kind, c.n, c.row, c.column), c.value) << c.value.toStdString();
    // The rows around the escaped ones keep their own values, such as POSY 2 and the default
    // ORIENTATION, TYPE and VISIBLE, so no escaped value spilled into another row.
    EXPECT_EQ(doc.cell(ObjectKind::Bat, bat, rows::POSY, 1).number(), 2);
    EXPECT_EQ(cell(ObjectKind::Bat, bat, rows::bat::ORIENTATION, 1), u"0");
    EXPECT_EQ(cell(ObjectKind::Pis, pis, rows::pis::TYPE, 1), u"0000000");
    EXPECT_EQ(cell(ObjectKind::Ndb, ndb, rows::ndb::VISIBLE, 1), u"O");
    EXPECT_EQ(doc.cell(ObjectKind::P3d, p3d, rows::p3d::LONGUEUR, 1).number(), 25);
    // The TYPE path with a semicolon did not add an object: there is still exactly one 3D object.
    EXPECT_EQ(doc.count(ObjectKind::P3d), 1);
    EXPECT_EQ(doc.fs2000.group, u"My Group; 2");
    EXPECT_EQ(doc.fs2000.exclLat1, u"N47 30.5 extra");
    EXPECT_EQ(doc.macroLines[0].text(1, 1), u"my macro.api");
    EXPECT_EQ(doc.macroLines[0].text(1, 2), u"1   2;3   ");
}

TEST_F(WriterTest, AnEmptyColumnBeforeAFilledOneKeepsItsPlace)
{
    const int p3d = create(ObjectKind::P3d);  // HAUTEUR 20, -, 40, -
    const int dyn = create(ObjectKind::Dyn);
    doc.setCell(ObjectKind::Dyn, dyn, rows::dyn::COULEUR, 2, Cell());
    const QByteArray b = written();
    // The empty second column is written as "%" so that 40 stays in the third column; the empty
    // fourth column at the end is left out.
    EXPECT_EQ(writtenLine(b, "-HAUTEUR"), "-HAUTEUR =  20 % 40  ");
    roundTrip();
    EXPECT_EQ(cell(ObjectKind::P3d, p3d, rows::p3d::HAUTEUR, 1), u"20");
    EXPECT_EQ(cell(ObjectKind::P3d, p3d, rows::p3d::HAUTEUR, 2), u"");
    EXPECT_EQ(cell(ObjectKind::P3d, p3d, rows::p3d::HAUTEUR, 3), u"40");
    EXPECT_EQ(cell(ObjectKind::Dyn, dyn, rows::dyn::COULEUR, 2), u"");
    // Clearing COULEUR column 2 leaves column 5 in its place after reading.
    EXPECT_EQ(cell(ObjectKind::Dyn, dyn, rows::dyn::COULEUR, 5), u"00");
}

TEST_F(WriterTest, WritingChangesNoCellAndSavingTwiceGivesTheSameFile)
{
    const int n = create(ObjectKind::Bat);
    doc.setCell(ObjectKind::Bat, n, rows::bat::COMMENT, 1, Cell("with blanks\rand a break"));
    create(ObjectKind::Pol, 10, 10);
    create(ObjectKind::P3d, 5, 5);
    const QStringList before = snapshot();
    const QString path = dir.filePath("twice.vdn");
    ASSERT_TRUE(SaveDesign(doc, DesignLocation::ofFile(path), {}, sink));
    // Saving changes no cell, including the comment whose blanks and break are escaped in the
    // file.
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(cell(ObjectKind::Bat, n, rows::bat::COMMENT, 1), u"with blanks\rand a break");
    // A successful save clears modified.
    EXPECT_FALSE(doc.modified);
    const QByteArray first = testsupport::readFileBytes(path);
    ASSERT_TRUE(SaveDesign(doc, DesignLocation::ofFile(path), {}, sink));
    const QByteArray second = testsupport::readFileBytes(path);
    // The header comment names the file and is padded with blanks.
    EXPECT_TRUE(first.startsWith("; twice.vdn       "));
    // The comparison starts at the first line feed, so it skips the header line; the rest must be
    // byte-identical.
    EXPECT_EQ(first.mid(first.indexOf('\n')), second.mid(second.indexOf('\n')));
}

TEST_F(WriterTest, EveryKindSurvivesSaveLoadSave)
{
    for (ObjectKind kind : AllObjectKinds)
        create(kind, 12.5, -7.25);
    doc.dyn2Present = true;
    doc.dyn2().set(rows::dyn2::TYPE, 1, Cell("BIGJET"));
    doc.fs2000.group = "Group";
    doc.fs2000.flatLat[2] = "S33 05.00000";
    // Missing values are filled before the first round trip.
    CompleteDefaults(doc, sink);
    // New objects hold creation words that reading normalises (SURFACE "BETON"
    // becomes 1, an altitude unit "M" becomes "MAGL"); from then on the file is stable.
    const QByteArray created = roundTrip();
    EXPECT_TRUE(created.contains("-SURFACE =  BETON "));
    EXPECT_EQ(cell(ObjectKind::Pis, 1, rows::pis::SURFACE, 1), u"1");
    // After the first round trip has normalised the creation words, reading and writing again must
    // give identical bytes.
    const QByteArray first = roundTrip();
    EXPECT_EQ(first, written());
    for (ObjectKind kind : AllObjectKinds)
        EXPECT_EQ(doc.count(kind), 1);
    EXPECT_EQ(doc.fs2000.flatLat[2], u"S33 05.00000");
}

TEST_F(WriterTest, BelowFs2000NoFs2000SectionIsWritten)
{
    doc.fs2000.group = "Set";
    doc.fs2000.id = "1";
    // FS version 2 writes no FS2000 section; version 4 writes it with GROUP right after the
    // header.
    EXPECT_FALSE(written(2).contains("FS2000"));
    EXPECT_TRUE(written(4).contains("\r\nFS2000\r\n-GROUP = Set\r\n"));
}

TEST_F(WriterTest, CharactersOutsideTheCodePageAreWrittenAsQuestionMarksAndSaid)
{
    const int n = create(ObjectKind::Bat);
    doc.setCell(ObjectKind::Bat, n, rows::bat::COMMENT, 1, Cell(QString::fromUtf8("caf\u00e9 \u4E2D")));
    ASSERT_TRUE(SaveDesign(doc, design("cp.vdn"), {}, sink));
    // The blank becomes "_", é becomes byte 0xE9 and the CJK character becomes "?".
    EXPECT_TRUE(testsupport::readFileBytes(dir.filePath("cp.vdn")).contains("caf\xE9_?"));
    ASSERT_EQ(sink.messages.size(), 1u);
    // The replacement is reported by exactly one warning, and the save still succeeds.
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Warning);
}

TEST_F(WriterTest, AFailedSaveSaysWhyAndKeepsModified)
{
    create(ObjectKind::Bat);
    ASSERT_TRUE(doc.modified);
    const QString missing = dir.filePath("no/such/folder/x.vdn");
    EXPECT_FALSE(SaveDesign(doc, DesignLocation::ofFile(missing), {}, sink));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "The file " + missing + " doesn't exist.");
    EXPECT_EQ(sink.messages[0].title, u"Veldrin Version 2.6 Build 82 Error");
    EXPECT_TRUE(doc.modified);

    sink.messages.clear();
    // A folder named taken.vdn takes the file's place, so the save fails with a non-empty message.
    QDir(dir.path()).mkdir("taken.vdn");
    EXPECT_FALSE(SaveDesign(doc, design("taken.vdn"), {}, sink));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_FALSE(sink.messages[0].text.isEmpty());
    EXPECT_TRUE(doc.modified);
}

TEST_F(WriterTest, AFailedSaveLeavesThePreviousFileWhole)
{
    // For root, the folder permissions set below would not stop the write.
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not hold for root";
    const QString folder = dir.filePath("locked");
    const QString path = folder + "/design.vdn";
    ASSERT_TRUE(testsupport::writeFileBytes(path, "previous design"));
    // The owner may read and enter the folder but not write in it, so no file in it can be
    // created, renamed or removed.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    create(ObjectKind::Bat);
    EXPECT_FALSE(SaveDesign(doc, DesignLocation::ofFile(path), {}, sink));
    // Write permission is restored before the checks so that the folder can be changed again.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The file written before the failed save keeps its contents byte for byte.
    EXPECT_EQ(testsupport::readFileBytes(path), "previous design");
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(sink.messages.size(), 1u);
}

TEST_F(WriterTest, SaveAsAsksForAPathAndCancellingWritesNothing)
{
    create(ObjectKind::Bat);
    DesignLocation location = DesignLocation::untitled(dir.path());
    FixedChooser chooser;
    // The empty answer cancels: no file is written, the location stays "New" and modified is kept.
    EXPECT_EQ(SaveCommand(doc, location, chooser, {}, sink), SaveOutcome::Cancelled);
    EXPECT_EQ(chooser.asked, 1);
    EXPECT_EQ(location.path, u"New");
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);

    chooser.answer = dir.filePath("chosen.vdn");
    EXPECT_EQ(SaveCommand(doc, location, chooser, {}, sink), SaveOutcome::Saved);
    // The chosen path sets the location's path, title and folder.
    EXPECT_EQ(location.path, dir.filePath("chosen.vdn"));
    EXPECT_EQ(location.title, u"chosen.vdn");
    EXPECT_EQ(location.folder, dir.path());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("chosen.vdn")));
    EXPECT_FALSE(doc.modified);

    doc.modified = true;
    EXPECT_EQ(SaveCommand(doc, location, chooser, {}, sink), SaveOutcome::Saved);
    EXPECT_EQ(chooser.asked, 2);  // a titled design is saved in place
    // The folder still holds only chosen.vdn, so the third save went to the same file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"chosen.vdn"});
}

// A design is saved only under a ".vdn" name: a source, BGL or log chosen in
// Save As is never replaced by a design.
TEST_F(WriterTest, SaveAsKeepsOtherFilesAndSavesUnderAVdnName)
{
    // typed is the answer given to the chooser, and saved is the file name the design must end up
    // under.
    const struct
    {
        const char *typed;
        const char *saved;
    } cases[] = {
        {"extra.tvx", "extra.tvx.vdn"}, {"scenery.BGL", "scenery.BGL.vdn"}, {"tvxerror.log", "tvxerror.log.vdn"},
        {"plain", "plain.vdn"},         {"Upper.VDN", "Upper.VDN"},         {"kept.vdn", "kept.vdn"},
    };
    create(ObjectKind::Bat);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = dir.filePath(QString::fromLatin1(c.typed));
        // The suffix check ignores case, which is why "Upper.VDN" is saved as typed.
        const bool other = !typed.endsWith(QLatin1String(".vdn"), Qt::CaseInsensitive);
        // A file with other contents is put under each non-design name first, to check that the
        // save does not replace it.
        if (other)
            ASSERT_TRUE(testsupport::writeFileBytes(typed, "not a design\r\n"));
        DesignLocation location = DesignLocation::untitled(dir.path());
        FixedChooser chooser;
        chooser.answer = typed;
        EXPECT_EQ(SaveDesignAs(doc, location, chooser, {}, sink), SaveOutcome::Saved);
        // Any name without a ".vdn" suffix gets ".vdn" appended.
        EXPECT_EQ(location.path, dir.filePath(QString::fromLatin1(c.saved)));
        EXPECT_TRUE(QFileInfo::exists(location.path));
        if (other)
            EXPECT_EQ(testsupport::readFileBytes(typed), QByteArray("not a design\r\n"));
    }
}
