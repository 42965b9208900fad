/*
 * Checks the per-language captions of the main window. For each of the six language codes,
 * MainWindowText gives an optional text per TextRow: an unset cell leaves the row as it is, while
 * a set but empty text blanks it. Show and Cell turn a cell into a quoted string or <unset>, so
 * that failures print readably and the two cases stay apart. AllRows enumerates every row from 0
 * to TextRowCount. The tests fix which rows each language leaves unset, sample captions in all six
 * languages, and compare the English column with EnglishText. They also check the mnemonic rules
 * for menu and toolbar rows and the language-only helpers for the background-map item, the help
 * file and the language menu.
 */
#include "settings/MainWindowTexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace veldrin;

namespace {

// The codes index the six columns of the tables below, from 0 to 5.
constexpr int kEnglish = 0, kFrench = 1, kSpanish = 2, kGerman = 3, kItalian = 4,
              kPortuguese = 5;

// A cell as a readable string: the text in quotes, or <unset>.
std::string Show(const std::optional<QString> &text)
{
    // The quotes let an empty set text show as "" and stay distinct from <unset>.
    return text ? '"' + text->toStdString() + '"' : std::string("<unset>");
}

std::string Cell(TextRow row, int language)
{
    return Show(MainWindowText(row, language));
}

// TextRow values are taken to run without gaps from 0 to TextRowCount - 1.
std::vector<TextRow> AllRows()
{
    std::vector<TextRow> rows;
    for (int i = 0; i < TextRowCount; ++i)
        rows.push_back(static_cast<TextRow>(i));
    return rows;
}

// The row indexes are stored as ints, so the sets compare and print in failure messages.
std::set<int> UnsetRows(int language)
{
    std::set<int> rows;
    for (TextRow row : AllRows()) {
        if (!MainWindowText(row, language))
            rows.insert(static_cast<int>(row));
    }
    return rows;
}

// Duplicates collapse in the set, so its size can be smaller than the list.
std::set<int> Indexes(std::initializer_list<TextRow> rows)
{
    std::set<int> out;
    for (TextRow row : rows)
        out.insert(static_cast<int>(row));
    return out;
}

// The rows French leaves as they are; Spanish leaves these and more.
const std::initializer_list<TextRow> kFrenchUnset = {
    TextRow::FilePrintSetup, TextRow::FilePrint,       TextRow::FileGenerate,
    TextRow::ToolBmp2000,    TextRow::ToolBglTest,     TextRow::ToolTorvexManual,
    TextRow::ToolFreescManual, TextRow::HelpLinks,     TextRow::PopMeasure,
    TextRow::PopCenter,
};

} // namespace

TEST(MainWindowTexts, EachLanguageLeavesExactlyItsListedRowsUnset)
{
    // Spanish is the 10 French rows plus 15 more, 25 in all. Any overlap between the lists would
    // shrink the set below 25.
    std::set<int> spanish = Indexes(kFrenchUnset);
    const std::set<int> spanishMore = Indexes({
        TextRow::FileImportSource, TextRow::FileImportBgl, TextRow::MenuTools,
        TextRow::ToolTextureViewer, TextRow::ToolTileCalc, TextRow::ToolLinker,
        TextRow::ToolTextEditor, TextRow::ToolCalculator, TextRow::HelpTutorial,
        TextRow::HelpTroubleshooting, TextRow::HelpHotKeys, TextRow::HelpSearch,
        TextRow::HelpHowTo, TextRow::HelpAboutTorvex, TextRow::HelpAboutFreesc,
    });
    spanish.insert(spanishMore.begin(), spanishMore.end());

    const struct
    {
        int language;
        std::set<int> unset;
        // The expected size catches a duplicate entry, which the set would otherwise drop without
        // notice.
        std::size_t count;
    } cases[] = {
        {kEnglish, {}, 0},
        {kFrench, Indexes(kFrenchUnset), 10},
        {kSpanish, spanish, 25},
        {kGerman,
         Indexes({TextRow::FileGenerate, TextRow::ToolBmp2000, TextRow::ToolBglTest,
                  TextRow::ToolTorvexManual, TextRow::ToolFreescManual, TextRow::HelpAboutTorvex,
                  TextRow::HelpAboutFreesc, TextRow::HelpLinks, TextRow::PopMeasure,
                  TextRow::PopCenter}),
         10},
        {kItalian, {}, 0},
        {kPortuguese,
         Indexes({TextRow::FilePrintSetup, TextRow::FilePrint, TextRow::FileGenerate,
                  TextRow::MenuOptions, TextRow::ToolBmp2000, TextRow::ToolBglTest,
                  TextRow::ToolTorvexManual, TextRow::ToolFreescManual,
                  TextRow::HelpAboutTorvex, TextRow::HelpAboutFreesc, TextRow::HelpLinks,
                  TextRow::PopMeasure, TextRow::PopCenter}),
         13},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(c.unset.size(), c.count);
        // The match is exact both ways: each listed row is unset and each other row is set.
        EXPECT_EQ(UnsetRows(c.language), c.unset);
    }
}

TEST(MainWindowTexts, TellingRowsInAllSixLanguages)
{
    const struct
    {
        TextRow row;
        // The texts are indexed by language code.
        const char *texts[6]; // English, French, Spanish, German, Italian, Portuguese
    } cases[] = {
        {TextRow::BtnQuit, {"Exit", "Quitter", "Exit", "Beenden", "Esci", "Sair"}},
        {TextRow::BtnSave, {"Save", "", "Guardar", "", "Salva", "Salvar"}},
        {TextRow::BtnBgl, {"Compile", "Générer", "Hacer", "Erzeuge", "Genera", "Compilar"}},
        {TextRow::BtnLaunch, {"Run", "Exécuter", "FS", "FS", "Esegui", "Executar"}},
        {TextRow::BtnCenter, {"Center", "Center", "Center", "Center", "Centra", "Ctr"}},
        {TextRow::BtnHelp, {"Help", "", "Ayuda", "Hilfe", "Aiuto", "Ajuda"}},
        {TextRow::MenuFile, {"&File", "&Fichier", "&Archivo", "&Datei", "&File", "&Arquivo"}},
        {TextRow::FileSave,
         {"&Save", "&Enregistrer", "&Guardar", "&Speichern", "&Salva", "&Salvar"}},
        {TextRow::FileCompile,
         {"&Compile TORVEX to Generate BGL", "&Générer BGL", "&Hacer BGL", "&Erzeuge BGL",
          "&Genera BGL", "&Gerar BGL"}},
        {TextRow::SecIncludes,
         {"Souce Code &includes", "&Inclusions Torvex", "&Inclusiones Torvex",
          "Souce Code &includes", "Includi codice sorgente", "&Inclusões de código-fonte"}},
        {TextRow::SecExclusion,
         {"&Exclude and Flatten Areas", "&Exclusion BGL", "&Exclusion BGL",
          "&Exclude and Flatten Areas", "&Exclude e Flatten Aree",
          "Áreas de &Exclusão e Flatten"}},
        {TextRow::MenuView, {"&View", "View", "Ver", "&View", "&Vedi", "&Visualizar"}},
        {TextRow::MenuHelp, {"&Help", "?", "Ayuda", "&Hilfe", "&Aiuto", "&Ajuda"}},
        {TextRow::HelpContents,
         {"&Contents v2.60", "&Index v2.60", "&Indice v2.60", "&Inhalt v2.60",
          "&Contenuti v2.60", "&Conteúdo v2.60"}},
        {TextRow::HelpAbout,
         {"&About Veldrin", "A &propos", "Acerca de Veldrin", "&über Veldrin",
          "Informazioni su Veldrin", "&Sobre o Veldrin"}},
        {TextRow::PopDelete,
         {"Delete Object", "Couper Objet", "Cortar Objeto", "Lösche Objekt", "Taglia oggetto",
          "Excluir objeto"}},
        {TextRow::PopPaste,
         {"Paste Object Here...", "Coller Objet...", "Pegar Objeto aqui...",
          "Füge Objekt ein...", "Incolla oggetto qui", "Colar objeto aqui..."}},
    };
    for (const auto &c : cases) {
        for (int language = 0; language < 6; ++language) {
            SCOPED_TRACE(testing::Message() << "row " << static_cast<int>(c.row) << ", language "
                                            << language);
            // Show wraps every expected text, so an empty string here demands a set but empty
            // cell. Each row in this table is therefore set in all six languages.
            EXPECT_EQ(Cell(c.row, language), Show(QString::fromUtf8(c.texts[language])));
        }
    }
}

TEST(MainWindowTexts, OnlyFrenchSaveAndHelpAndGermanSaveBlankTheirCaptions)
{
    // An empty text is set (it blanks the button), unlike an unset cell.
    EXPECT_EQ(Cell(TextRow::BtnSave, kFrench), "\"\"");
    EXPECT_EQ(Cell(TextRow::BtnHelp, kFrench), "\"\"");
    // A set text such as "?" is not blank, even where it replaces a word.
    EXPECT_EQ(Cell(TextRow::MenuHelp, kFrench), "\"?\"");
    EXPECT_EQ(Cell(TextRow::BtnSave, kGerman), "\"\"");

    // All rows in all six languages are scanned, so exactly these three cells may be set and
    // empty.
    std::set<std::pair<int, int>> blanks;
    for (TextRow row : AllRows()) {
        for (int language = 0; language < 6; ++language) {
            const auto text = MainWindowText(row, language);
            if (text && text->isEmpty())
                blanks.insert({static_cast<int>(row), language});
        }
    }
    const std::set<std::pair<int, int>> expected = {
        {static_cast<int>(TextRow::BtnSave), kFrench},
        {static_cast<int>(TextRow::BtnHelp), kFrench},
        {static_cast<int>(TextRow::BtnSave), kGerman},
    };
    EXPECT_EQ(blanks, expected);
}

TEST(MainWindowTexts, EnglishColumnIsTheEnglishText)
{
    // The first and last row of each menu, and the rows named alike.
    const struct
    {
        TextRow row;
        const char *text;
    } cases[] = {
        {TextRow::BtnQuit, "Exit"},
        {TextRow::BtnZoomIn, "+ Zoom"},
        {TextRow::BtnZoomOut, "- Zoom"},
        {TextRow::BtnUndo, "Rotate"},
        {TextRow::BtnRedo, "Rotate"},
        {TextRow::BtnHelp, "Help"},
        {TextRow::MenuFile, "&File"},
        {TextRow::FileImportSource, "Import TORVEX Source Code File"},
        {TextRow::FileLoadBackground, "&Import Background Map"},
        {TextRow::FileExit, "E&xit"},
        {TextRow::MenuEdit, "&Edit"},
        {TextRow::EditPreferences, "&Preferences"},
        {TextRow::MenuView, "&View"},
        {TextRow::ViewSceneryCfg, "FS2000 Scenery.cfg"},
        {TextRow::MenuSections, "&Sections"},
        {TextRow::SecBitmap, "Background Map"},
        {TextRow::MenuOptions, "Options"},
        {TextRow::LangGerman, "&German"},
        {TextRow::LangSpanish, "E&spanol"},
        {TextRow::OptPreferences, "&Preferences"},
        {TextRow::MenuTools, "&Tools"},
        {TextRow::ToolFreescManual, "FreeSC Manual"},
        {TextRow::MenuHelp, "&Help"},
        {TextRow::HelpAboutFreesc, "About FreeSC and ScDIS"},
        {TextRow::PopEditSelected, "Edit Selected Object"},
        {TextRow::PopCenter, "Center Screen Here..."},
        {TextRow::PopCreateNdb, "Create &NDB"},
        {TextRow::PopEditSelectedObject, "Edit Selected Object"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.row));
        EXPECT_EQ(EnglishText(c.row).toStdString(), c.text);
    }
    // Every row has a non-empty English text, and code 0 sets each row to exactly that text. This
    // is why English has no unset rows.
    for (TextRow row : AllRows()) {
        SCOPED_TRACE(static_cast<int>(row));
        EXPECT_FALSE(EnglishText(row).isEmpty());
        EXPECT_EQ(Cell(row, kEnglish), Show(EnglishText(row)));
    }
}

TEST(MainWindowTexts, SpanishLeavesTheItalianToolsAndImportTexts)
{
    // Spanish does not set these rows, so after Italian they keep the Italian texts.
    const struct
    {
        TextRow row;
        const char *italian; // without its mnemonic
    } cases[] = {
        {TextRow::MenuTools, "Strumenti"},
        {TextRow::ToolTextureViewer, "Visore files texture"},
        {TextRow::FileImportSource, "Importa codice sorgente"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.row));
        // Spanish leaves these rows unset, so they keep whatever text was set before.
        EXPECT_FALSE(MainWindowText(c.row, kSpanish));
        const auto italian = MainWindowText(c.row, kItalian);
        ASSERT_TRUE(italian);
        // The text is copied before remove, which edits in place. Stripping '&' keeps the check
        // free of where the mnemonic sits.
        EXPECT_EQ(QString(*italian).remove(u'&').toStdString(), c.italian);
    }
}

TEST(MainWindowTexts, CodesOutsideTheSixLanguagesSetNothing)
{
    // Codes outside 0 to 5 set no row, are neither known nor French, and have an empty menu
    // caption.
    for (int code : {-1, 6, 7, 100}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(IsKnownLanguage(code));
        EXPECT_FALSE(IsFrench(code));
        EXPECT_EQ(LanguageMenuCaption(code), QString());
        for (TextRow row : AllRows())
            EXPECT_EQ(Cell(row, code), "<unset>") << static_cast<int>(row);
    }
    for (int code = 0; code < 6; ++code) {
        EXPECT_TRUE(IsKnownLanguage(code)) << code;
        EXPECT_EQ(IsFrench(code), code == kFrench) << code;
    }
}

TEST(MainWindowTexts, MenuCaptionsHaveAtMostOneMnemonic)
{
    for (TextRow row : AllRows()) {
        // Toolbar rows follow their own rule, checked in the next test.
        if (IsToolbarRow(row))
            continue;
        for (int language = 0; language < 6; ++language) {
            const auto text = MainWindowText(row, language);
            // Unset and blank cells carry no mnemonic to check.
            if (!text || text->isEmpty())
                continue;
            SCOPED_TRACE(testing::Message() << "row " << static_cast<int>(row) << ", language "
                                            << language << ": " << text->toStdString());
            // At most one '&' is allowed. "&&", which Qt reads as a literal ampersand, is
            // rejected, and so is a trailing '&', which marks no letter.
            EXPECT_LE(text->count(u'&'), 1);
            EXPECT_FALSE(text->contains(QStringLiteral("&&")));
            EXPECT_FALSE(text->endsWith(u'&'));
        }
    }
}

TEST(MainWindowTexts, ToolbarCaptionsHaveNoMnemonic)
{
    // These two fix the classification the loop depends on.
    EXPECT_TRUE(IsToolbarRow(TextRow::BtnHelp));
    EXPECT_FALSE(IsToolbarRow(TextRow::MenuFile));
    for (TextRow row : AllRows()) {
        if (!IsToolbarRow(row))
            continue;
        for (int language = 0; language < 6; ++language) {
            const auto text = MainWindowText(row, language);
            // Toolbar rows must be set in every language and carry no '&'. A blank French Save
            // passes, but an unset toolbar cell fails.
            EXPECT_TRUE(text && !text->contains(u'&'))
                << "row " << static_cast<int>(row) << ", language " << language;
        }
    }
}

TEST(MainWindowTexts, BackgroundMapItemFollowsLanguageAndMapState)
{
    const struct
    {
        int language;
        const char *noMap;
        const char *shown;
    } cases[] = {
        {0, "&Import background map", "&Hide background map"},
        {1, "&Importer fond de carte", "&Fermer fond de carte"},
        {2, "&Importar mapa de fondo", "&Cerrar mapa de fondo"},
        {3, "&Importiere Hintergrund Karte", "&Schliessen Hintergrund Karte"},
        {4, "&Importa mappa di fondo", "&Chiudi mappa di fondo"},
        {5, "&Importar Imagem de Fundo", "&Fechar Imagem de Fundo"},
        {6, "&Import background map", "&Hide background map"},
        {-1, "&Import background map", "&Hide background map"},
    };
    // Codes 6 and -1 fall back to the English texts.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(BackgroundMapItemText(c.language, false).toStdString(), c.noMap);
        EXPECT_EQ(BackgroundMapItemText(c.language, true).toStdString(), c.shown);
    }
}

TEST(MainWindowTexts, HelpFileIsFrenchOnlyForFrench)
{
    // Every code other than 1, including unknown codes, gets the English help file.
    for (int code : {-1, 0, 1, 2, 3, 4, 5, 6}) {
        EXPECT_EQ(HelpFileName(code).toStdString(),
                  code == kFrench ? "veldr_f.hlp" : "veldr_e.hlp")
            << code;
    }
}

TEST(MainWindowTexts, LanguageItemsAreCaptionedByCode)
{
    const char *captions[] = {"&English", "&Francais", "E&spanol",
                              "&German",  "&Italiano", "&Portugesa"};
    for (int code = 0; code < 6; ++code)
        EXPECT_EQ(LanguageMenuCaption(code).toStdString(), captions[code]) << code;

    // The rows of the first four items follow the menu's order, not the codes'.
    EXPECT_EQ(EnglishText(TextRow::LangEnglish), LanguageMenuCaption(kEnglish));
    // Only these four rows are compared with the language captions. The Italian and Portuguese
    // captions are checked by code alone.
    EXPECT_EQ(EnglishText(TextRow::LangFrench), LanguageMenuCaption(kFrench));
    EXPECT_EQ(EnglishText(TextRow::LangSpanish), LanguageMenuCaption(kSpanish));
    EXPECT_EQ(EnglishText(TextRow::LangGerman), LanguageMenuCaption(kGerman));
}
