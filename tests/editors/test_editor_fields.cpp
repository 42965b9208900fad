/*
 * Checks the field helpers that sit between stored property cells and an editor's controls.
 * CheckField validates typed text as it will be stored, LoadField reads an EditCopy's cells, or
 * the design's FS2000 values, into a FieldValue, and StoreField writes a FieldValue back. Each
 * FieldEntry describes one control by its row, column, kind and limits. copyWith builds a
 * one-object copy for a test to load from and store into. The unit helpers map stored unit words
 * to combo indexes and back for each UnitSet.
 */
#include "editors/EditorFields.h"

#include "model/PropertyRows.h"

#include <gtest/gtest.h>

using namespace veldrin;

namespace {

// Each item gives a stored code, an English label and a French label. The first item also has a
// pipe-separated alias list. ASPHALT has no French label, so the French item list later shows its
// English one.
constexpr ChoiceItem kSurfaces[] = {
    {"CONCRETE", "Concrete", "Béton", "BETON|CONC"},
    {"ASPHALT", "Asphalt", nullptr},
    {"GRASS", "Grass", "Herbe"},
};

// A range of at least 1 km and at most 255 km, stored as an integer in the
// typed unit, the unit word in the next column.
FieldEntry rangeField()
{
    // The limits 1000 and 255000 are metres, not the typed unit. The cases below show CheckField
    // converting the stored number before it compares.
    FieldEntry f{.control = "TextRange", .row = 4, .column = 1, .kind = FieldKind::Number};
    // With integer set, the stored text is the integer part of what was typed, and the bounds are
    // tested on that truncated value.
    f.integer = true;
    f.minimum = 1000;
    f.maximum = 255000;
    f.units = UnitSet::Any;
    f.unitColumn = 2;
    f.message = "Range must be numeric";
    return f;
}

// Builds a document holding one NDB and takes an edit copy of object number 1, since objects are
// numbered from 1. It then overwrites the given cells, so each test starts from a known row.
EditCopy copyWith(std::initializer_list<std::tuple<int, int, const char *>> cells)
{
    SceneryDocument doc;
    doc.appendObject(ObjectKind::Ndb);
    EditCopy copy = EditCopy::ofObject(doc, ObjectKind::Ndb, 1);
    for (const auto &[row, column, text] : cells)
        copy.object().rows.set(row, column, Cell(text));
    return copy;
}

} // namespace

TEST(EditorFields, NumbersAreTestedAsTheyWillBeStored)
{
    struct Case
    {
        const char *text;
        int unit;       // M, FT, KM, NM
        bool ok;
        const char *stored;
    };
    // Traces: 1.9 km stores 1, which is 1000 m, exactly the inclusive minimum. 256 km is 256000 m,
    // over 255000. 999.9 m stores 999, under 1000. Text that is not a number stores 0.
    const Case cases[] = {
        {"0.1", 2, false, "0"},      // 0.1 km passes 100 m, but 0 is stored
        {"0.5", 2, false, "0"},
        {"1.9", 2, true, "1"},
        {"255", 2, true, "255"},
        {"256", 2, false, "256"},
        {"3000", 0, true, "3000"},
        {"999.9", 0, false, "999"},
        {"abc", 0, false, "0"},
        {"1", 3, true, "1"},         // 1852 m
        {"3281", 1, true, "3281"},   // 1000.05 m
        {"3280", 1, false, "3280"},  // 999.7 m
    };
    const FieldEntry f = rangeField();
    for (const Case &c : cases) {
        FieldValue v;
        v.text = QString::fromLatin1(c.text);
        v.unit = c.unit;
        // The stored text is expected even when ok is false, so a caller can see what would be
        // written.
        const FieldCheck check = CheckField(f, v);
        EXPECT_EQ(check.ok, c.ok) << c.text << " unit " << c.unit;
        EXPECT_EQ(check.stored, QString::fromLatin1(c.stored)) << c.text;
    }
}

TEST(EditorFields, StrictNumbersBoundsAndMandatoryTexts)
{
    // With NumberRead::Numeric the whole text must be a number, so a trailing unit word fails
    // instead of being ignored.
    FieldEntry freq{.control = "TextFrequence", .row = 5, .column = 1, .kind = FieldKind::Number};
    freq.read = NumberRead::Numeric;
    freq.minimum = 200;
    freq.maximum = 1699.9;
    FieldEntry grid{.control = "TextGrid", .row = 1, .column = 1, .kind = FieldKind::Number};
    grid.minimum = 100;
    grid.maximum = 10000;
    // Only the upper bound is made exclusive: 10000 fails while the minimum 100 still passes.
    grid.maximumIncluded = false;
    FieldEntry name{.control = "TextNom", .row = 7, .column = 1, .kind = FieldKind::Text};
    // mandatory rejects empty and blank text but accepts text with surrounding spaces.
    name.mandatory = true;

    struct Case
    {
        const FieldEntry *field;
        const char *text;
        bool ok;
    };
    const Case cases[] = {
        {&freq, "1699.9", true}, {&freq, "1700", false}, {&freq, "200", true},
        {&freq, "300 khz", false},   // not numeric as a whole
        {&grid, "9999", true},   {&grid, "10000", false}, {&grid, "100", true}, {&grid, "50", false},
        {&name, "   ", false},   {&name, " A ", true},    {&name, "", false},
    };
    for (const Case &c : cases) {
        FieldValue v;
        v.text = QString::fromUtf8(c.text);
        EXPECT_EQ(CheckField(*c.field, v).ok, c.ok) << c.field->control << " " << c.text;
    }
}

TEST(EditorFields, ChecksChoicesAndDensityLoadAndStore)
{
    FieldEntry visible{.control = "CheckVisible", .row = 8, .column = 1, .kind = FieldKind::Check};
    FieldEntry bit{.control = "CheckBit", .row = 9, .column = 1, .kind = FieldKind::Check};
    // Bit positions count from zero, so position 2 is the bit worth 4. That is why 5 loads as
    // checked and clearing it leaves 5 - 4 = 1.
    bit.check = CheckForm::Bit;
    bit.position = 2;
    FieldEntry flag{.control = "CheckFlag", .row = 9, .column = 2, .kind = FieldKind::Check};
    // Position 3 is the fourth character. "10" has no such character, so it reads as off. Storing
    // on pads index 2 with the off character '0' before writing '1'.
    flag.check = CheckForm::Character;
    flag.position = 3;
    flag.on = '1';
    flag.off = '0';
    FieldEntry surface{.control = "ComboSurface", .row = 7, .column = 1, .kind = FieldKind::Choice};
    surface.choices = kSurfaces;
    FieldEntry detail{.control = "OptionDet", .row = 7, .column = 2, .kind = FieldKind::Density};

    // An empty O/N cell is checked; "no" (any case) is not.
    EXPECT_TRUE(LoadField(visible, copyWith({{8, 1, ""}})).checked);
    EXPECT_FALSE(LoadField(visible, copyWith({{8, 1, "no"}})).checked);
    // Bit 2 of 5 (101b) is set; storing it off keeps the other bits.
    EditCopy bits = copyWith({{9, 1, "5"}});
    EXPECT_TRUE(LoadField(bit, bits).checked);
    StoreField(bit, FieldValue{.checked = false}, bits);
    EXPECT_EQ(bits.object().rows.text(9, 1), QStringLiteral("1"));
    // A flags text shorter than the position reads the missing character as off
    // and is padded when written.
    EditCopy flags = copyWith({{9, 2, "10"}});
    EXPECT_FALSE(LoadField(flag, flags).checked);
    StoreField(flag, FieldValue{.checked = true}, flags);
    EXPECT_EQ(flags.object().rows.text(9, 2), QStringLiteral("1001"));
    // Aliases select their item; the item writes its code; unknown words choose
    // nothing and are left alone.
    EXPECT_EQ(LoadField(surface, copyWith({{7, 1, "beton"}})).item, 0);
    EXPECT_EQ(LoadField(surface, copyWith({{7, 1, "GRASS"}})).item, 2);
    EditCopy unknown = copyWith({{7, 1, "MUD"}});
    EXPECT_EQ(LoadField(surface, unknown).item, -1);
    StoreField(surface, FieldValue{.item = -1}, unknown);
    EXPECT_EQ(unknown.object().rows.text(7, 1), QStringLiteral("MUD"));
    // With noChoiceCode set, storing no choice writes that code instead of keeping the unknown
    // word.
    surface.noChoiceCode = "ASPHALT";
    StoreField(surface, FieldValue{.item = -1}, unknown);
    EXPECT_EQ(unknown.object().rows.text(7, 1), QStringLiteral("ASPHALT"));
    // Asking for French labels gives Béton and Herbe, and ASPHALT, having no French label, shows
    // its English one.
    EXPECT_EQ(ChoiceItems(surface, true), (QStringList{"Béton", "Asphalt", "Herbe"}));
    // A list may name the item that any other word selects.
    surface.otherItem = 1;
    EXPECT_EQ(LoadField(surface, copyWith({{7, 1, "MUD"}})).item, 1);
    // A known code still selects its own item when otherItem is set.
    EXPECT_EQ(LoadField(surface, copyWith({{7, 1, "GRASS"}})).item, 2);
    // Density words in any case.
    EditCopy dense = copyWith({{7, 2, "dense"}});
    // Density words map to fixed item indexes: dense loads as 3, and item 0 stores VERYSPARSE in
    // upper case.
    EXPECT_EQ(LoadField(detail, dense).item, 3);
    StoreField(detail, FieldValue{.item = 0}, dense);
    EXPECT_EQ(dense.object().rows.text(7, 2), QStringLiteral("VERYSPARSE"));
}

TEST(EditorFields, UnitBoxesFollowTheStoredWord)
{
    const FieldEntry f = rangeField();
    // The number and the unit word sit in columns 1 and 2 of row 4, matching rangeField's column
    // and unitColumn.
    EditCopy copy = copyWith({{4, 1, "12"}, {4, 2, "nm"}});
    const FieldValue v = LoadField(f, copy);
    EXPECT_EQ(v.text, QStringLiteral("12"));
    // In the Any list, whose order is M, FT, KM, NM, index 3 is NM; the lower-case word still
    // matches.
    EXPECT_EQ(v.unit, 3);
    // An unknown unit word falls back to index 0. Each UnitSet keeps its own order: in Range, KM
    // is 0 and NM is 1.
    EXPECT_EQ(UnitIndex(UnitSet::Any, QStringLiteral("yards")), 0);
    EXPECT_EQ(UnitIndex(UnitSet::Length, QStringLiteral("FT")), 1);
    EXPECT_EQ(UnitIndex(UnitSet::Range, QStringLiteral("KM")), 0);
    EXPECT_EQ(UnitItems(UnitSet::Any, false),
              (QStringList{"Meters", "Feet", "Kilometers", "Nautical miles"}));
    EXPECT_EQ(UnitItems(UnitSet::Length, true), (QStringList{"Mètres", "Pieds"}));
    EXPECT_EQ(UnitWordOf(UnitSet::Range, 1), QStringLiteral("NM"));
    // Storing 7.8 with unit 2 writes the integer part 7 in column 1 and the unit word KM in column
    // 2.
    StoreField(f, FieldValue{.text = QStringLiteral("7.8"), .unit = 2}, copy);
    EXPECT_EQ(copy.object().rows.text(4, 1), QStringLiteral("7"));
    EXPECT_EQ(copy.object().rows.text(4, 2), QStringLiteral("KM"));
}

TEST(EditorFields, Fs2000FieldsEditTheDesignsFs2000Values)
{
    SceneryDocument doc;
    doc.fs2000.excludeFlag = 1;
    doc.fs2000.flatLat[2] = QStringLiteral("N47 10.5");
    doc.fs2000.layer = 4;
    // ofSections copies the design's section values, so the FS2000 fields below read and write the
    // copy's fs2000 block rather than object rows.
    EditCopy copy = EditCopy::ofSections(doc);
    const FieldEntry exclude{.control = "CheckExclude", .kind = FieldKind::Check, .fs2000 = Fs2000Field::ExcludeFlag,
                            .check = CheckForm::Flag};
    // FlatLat3 maps to flatLat[2], as the loaded text shows.
    const FieldEntry corner{.control = "TextFlatLat3", .fs2000 = Fs2000Field::FlatLat3};
    const FieldEntry layer{.control = "TextLayer", .kind = FieldKind::Number, .fs2000 = Fs2000Field::Layer,
                          .integer = true, .minimum = 0, .maximum = 30};
    EXPECT_TRUE(LoadField(exclude, copy).checked);
    EXPECT_EQ(LoadField(corner, copy).text, QStringLiteral("N47 10.5"));
    EXPECT_EQ(LoadField(layer, copy).text, QStringLiteral("4"));

    StoreField(exclude, FieldValue{.checked = false}, copy);
    StoreField(corner, FieldValue{.text = QStringLiteral("N47 11")}, copy);
    // 12.9 passes the limits 0 to 30, and because the entry is integer it is stored as 12.
    ASSERT_TRUE(CheckField(layer, FieldValue{.text = QStringLiteral("12.9")}).ok);
    StoreField(layer, FieldValue{.text = QStringLiteral("12.9")}, copy);
    EXPECT_EQ(copy.sections().fs2000.excludeFlag, 0);
    EXPECT_EQ(copy.sections().fs2000.flatLat[2], QStringLiteral("N47 11"));
    EXPECT_EQ(copy.sections().fs2000.layer, 12);
    // The design keeps its values until the copy is committed.
    EXPECT_EQ(doc.fs2000.excludeFlag, 1);
}
