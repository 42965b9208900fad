#include "settings/MainWindowTexts.h"

#include "settings/Language.h"

#include <array>
#include <cstddef>

namespace veldrin {

namespace {

// A cell the language leaves as it is.
constexpr const char *kUnset = nullptr;

struct RowTexts
{
    TextRow row;
    // by language code: English, French, Spanish, German, Italian, Portuguese
    std::array<const char *, kLanguageCount> cells;
};

// The texts are UTF-8 (this file is UTF-8).
constexpr RowTexts kRows[] = {
    // toolbar buttons
    {TextRow::BtnQuit, {"Exit", "Quitter", "Exit", "Beenden", "Esci", "Sair"}},
    {TextRow::BtnNew, {"New", "Nouveau", "Nuevo", "Neu", "Nuovo", "Novo"}},
    {TextRow::BtnOpen, {"Open", "Ouvrir", "Abrir", "Öffnen", "Apri", "Abrir"}},
    {TextRow::BtnSave, {"Save", "", "Guardar", "", "Salva", "Salvar"}},
    {TextRow::BtnBgl, {"Compile", "Générer", "Hacer", "Erzeuge", "Genera", "Compilar"}},
    {TextRow::BtnLaunch, {"Run", "Exécuter", "FS", "FS", "Esegui", "Executar"}},
    {TextRow::BtnZoomIn, {"+ Zoom", "+ Zoom", "+ Zoom", "+ Zoom", "+ Zoom", "+ Zoom"}},
    {TextRow::BtnZoomOut, {"- Zoom", "- Zoom", "- Zoom", "- Zoom", "- Zoom", "- Zoom"}},
    {TextRow::BtnCenter, {"Center", "Center", "Center", "Center", "Centra", "Ctr"}},
    {TextRow::BtnMeasure, {"Ruler", "Règle", "Regla", "Lineal", "Righello", "Régua"}},
    {TextRow::BtnUndo, {"Rotate", "Pivoter", "Girar", "Drehen", "Ruota", "Girar"}},
    {TextRow::BtnRedo, {"Rotate", "Pivoter", "Girar", "Drehen", "Ruota", "Girar"}},
    {TextRow::BtnCut, {"Cut", "Couper", "Cortar", "Ausschneiden", "Taglia", "Recortar"}},
    {TextRow::BtnCopy, {"Copy", "Copier", "Copiar", "Kopieren", "Copia", "Copiar"}},
    {TextRow::BtnPaste, {"Paste", "Coller", "Pegar", "Einfügen", "Incolla", "Colar"}},
    {TextRow::BtnTaxi, {"Taxi", "Taxi", "Rodaje", "Rollweg", "Rullaggio", "Táxi"}},
    {TextRow::BtnIns, {"INS", "INS", "INS", "INS", "INS", "INS"}},
    {TextRow::BtnF11, {"F11", "F11", "F11", "F11", "F11", "F11"}},
    {TextRow::BtnF12, {"F12", "F12", "F12", "F12", "F12", "F12"}},
    {TextRow::BtnHelp, {"Help", "", "Ayuda", "Hilfe", "Aiuto", "Ajuda"}},

    // File
    {TextRow::MenuFile, {"&File", "&Fichier", "&Archivo", "&Datei", "&File", "&Arquivo"}},
    {TextRow::FileNew, {"&New", "&Nouveau", "&Nuevo", "&Neu", "&Nuovo", "&Novo"}},
    {TextRow::FileOpen, {"&Open", "&Ouvrir", "&Abrir", "Ö&ffnen", "&Apri", "&Abrir"}},
    {TextRow::FileSave, {"&Save", "&Enregistrer", "&Guardar", "&Speichern", "&Salva", "&Salvar"}},
    {TextRow::FileSaveAs,
     {"Save &As", "Enregistrer &sous", "Guardar &como", "Speichern &unter", "Salva &con nome",
      "Salvar &como"}},
    {TextRow::FileClose, {"&Close", "&Fermer", "&Cerrar", "&Schließen", "&Chiudi", "&Fechar"}},
    {TextRow::FileImportSource,
     {"Import TORVEX Source Code File", "Importer un fichier source TORVEX", kUnset,
      "TORVEX-Quellcode importieren", "Importa codice sorgente",
      "Importar arquivo de código-fonte TORVEX"}},
    {TextRow::FileImportBgl,
     {"Import BGL File", "Importer un fichier BGL", kUnset, "BGL-Datei importieren",
      "Importa file BGL", "Importar arquivo BGL"}},
    {TextRow::FileGenerate,
     {"Generate TORVEX Source Code File", kUnset, kUnset, kUnset, "Genera file sorgente TORVEX",
      kUnset}},
    {TextRow::FileCompile,
     {"&Compile TORVEX to Generate BGL", "&Générer BGL", "&Hacer BGL", "&Erzeuge BGL",
      "&Genera BGL", "&Gerar BGL"}},
    {TextRow::FileCopyBgl,
     {"Copy &BGL to FS", "Copier le &BGL dans FS", "Copiar &BGL a FS", "&BGL nach FS kopieren",
      "Copia &BGL in FS", "Copiar &BGL para o FS"}},
    {TextRow::FileLaunch,
     {"Execute &FS", "Lancer &FS", "Ejecutar &FS", "&FS starten", "Avvia &FS", "Executar &FS"}},
    {TextRow::FileEditBackground,
     {"Edit Background Bitmap", "Modifier le fond de carte", "Editar mapa de fondo",
      "Hintergrundbild bearbeiten", "Modifica mappa di fondo", "Editar imagem de fundo"}},
    {TextRow::FileLoadBackground,
     {"&Import Background Map", "&Importer fond de carte", "&Importar mapa de fondo",
      "&Importiere Hintergrund Karte", "&Importa mappa di fondo", "&Importar Imagem de Fundo"}},
    {TextRow::FilePrintSetup,
     {"Print Setup", kUnset, kUnset, "Druckereinrichtung", "Imposta stampante", kUnset}},
    {TextRow::FilePrint, {"Print Map", kUnset, kUnset, "Karte drucken", "Stampa mappa", kUnset}},
    {TextRow::FileExit, {"E&xit", "&Quitter", "&Salir", "&Beenden", "&Esci", "Sa&ir"}},

    // Edit
    {TextRow::MenuEdit, {"&Edit", "&Édition", "&Edición", "&Bearbeiten", "&Modifica", "&Editar"}},
    {TextRow::EditCut, {"&Cut", "&Couper", "Cor&tar", "&Ausschneiden", "&Taglia", "Recor&tar"}},
    {TextRow::EditCopy, {"C&opy", "C&opier", "&Copiar", "&Kopieren", "&Copia", "&Copiar"}},
    {TextRow::EditPaste, {"&Paste", "C&oller", "&Pegar", "&Einfügen", "&Incolla", "C&olar"}},
    {TextRow::EditPreferences,
     {"&Preferences", "&Préférences", "&Preferencias", "&Einstellungen", "&Preferenze",
      "&Preferências"}},

    // View
    {TextRow::MenuView, {"&View", "View", "Ver", "&View", "&Vedi", "&Visualizar"}},
    {TextRow::ViewSource,
     {"TORVEX Source code", "Code source TORVEX", "Código fuente TORVEX", "TORVEX-Quellcode",
      "Codice sorgente TORVEX", "Código-fonte TORVEX"}},
    {TextRow::ViewLog,
     {"BGL Compiler Log", "Journal du compilateur BGL", "Registro del compilador BGL",
      "BGL-Compilerprotokoll", "Log del compilatore BGL", "Registro do compilador BGL"}},
    {TextRow::ViewDistribution,
     {"Scenery &distribution", "&Distribution de la scène", "&Distribución del escenario",
      "Szenerie-&Verteilung", "&Distribuzione dello scenario", "&Distribuição do cenário"}},
    {TextRow::ViewSceneryCfg,
     {"FS2000 Scenery.cfg", "FS2000 Scenery.cfg", "FS2000 Scenery.cfg", "FS2000 Scenery.cfg",
      "FS2000 Scenery.cfg", "FS2000 Scenery.cfg"}},

    // Sections
    {TextRow::MenuSections,
     {"&Sections", "&Sections", "&Secciones", "&Abschnitte", "&Sezioni", "&Seções"}},
    {TextRow::SecGeneral, {"&General", "&Général", "&General", "&Allgemein", "&Generale", "&Geral"}},
    {TextRow::SecIncludes,
     {"Souce Code &includes", "&Inclusions Torvex", "&Inclusiones Torvex",
      "Souce Code &includes", "Includi codice sorgente", "&Inclusões de código-fonte"}},
    {TextRow::SecExclusion,
     {"&Exclude and Flatten Areas", "&Exclusion BGL", "&Exclusion BGL",
      "&Exclude and Flatten Areas", "&Exclude e Flatten Aree", "Áreas de &Exclusão e Flatten"}},
    {TextRow::SecSelected,
     {"Edit S&elected object", "Éditer l'objet s&électionné", "Editar objeto s&eleccionado",
      "Ausgewähltes &Objekt bearbeiten", "Modifica oggetto s&elezionato",
      "Editar objeto s&elecionado"}},
    {TextRow::SecPolygons,
     {"&Polygons", "&Polygones", "&Polígonos", "&Polygone", "&Poligoni", "&Polígonos"}},
    {TextRow::SecRoads,
     {"&Roads/lines", "&Routes/lignes", "&Carreteras/líneas", "&Straßen/Linien",
      "St&rade/linee", "&Estradas/linhas"}},
    {TextRow::SecBuildings,
     {"B&uildings", "&Bâtiments", "&Edificios", "&Gebäude", "&Edifici", "&Edifícios"}},
    {TextRow::Sec3d,
     {"3D &objects", "&Objets 3D", "&Objetos 3D", "3D-&Objekte", "&Oggetti 3D", "&Objetos 3D"}},
    {TextRow::SecRunways,
     {"R&unways", "P&istes", "P&istas", "&Landebahnen", "P&iste", "P&istas"}},
    {TextRow::SecFuel,
     {"&Fuel area", "&Zone de carburant", "Zona de &combustible", "&Tankbereich",
      "Area &carburante", "Área de &combustível"}},
    {TextRow::SecDynamic,
     {"&Dynamic objects", "Objets &dynamiques", "Objetos &dinámicos", "&Dynamische Objekte",
      "Oggetti &dinamici", "Objetos &dinâmicos"}},
    {TextRow::SecPositions,
     {"I&nitial locations", "Positions i&nitiales", "Posiciones i&niciales",
      "&Startpositionen", "Posizioni i&niziali", "Posições i&niciais"}},
    {TextRow::SecAtis, {"&ATIS", "&ATIS", "&ATIS", "&ATIS", "&ATIS", "&ATIS"}},
    {TextRow::SecVor, {"&VORs", "&VOR", "&VOR", "&VORs", "&VOR", "&VOR"}},
    {TextRow::SecNdb, {"&NDBs", "&NDB", "&NDB", "&NDBs", "&NDB", "&NDB"}},
    {TextRow::SecBitmap,
     {"Background Map", "Fond de carte", "Mapa de fondo", "Hintergrundkarte", "Mappa di fondo",
      "Imagem de fundo"}},

    // Options; each language item keeps the language's own name
    {TextRow::MenuOptions, {"Options", "Options", "Opciones", "Optionen", "Opzioni", kUnset}},
    {TextRow::OptLanguage, {"&Language", "&Langue", "&Idioma", "&Sprache", "&Lingua", "&Idioma"}},
    {TextRow::LangEnglish,
     {"&English", "&English", "&English", "&English", "&English", "&English"}},
    {TextRow::LangFrench,
     {"&Francais", "&Francais", "&Francais", "&Francais", "&Francais", "&Francais"}},
    {TextRow::LangGerman, {"&German", "&German", "&German", "&German", "&German", "&German"}},
    {TextRow::LangSpanish,
     {"E&spanol", "E&spanol", "E&spanol", "E&spanol", "E&spanol", "E&spanol"}},
    {TextRow::OptPreferences,
     {"&Preferences", "&Préférences", "&Preferencias", "&Einstellungen", "&Preferenze",
      "&Preferências"}},

    // Tools
    {TextRow::MenuTools,
     {"&Tools", "&Outils", kUnset, "&Werkzeuge", "&Strumenti", "&Ferramentas"}},
    {TextRow::ToolTextureViewer,
     {"&Texture file viewer", "&Visionneuse de textures", kUnset, "&Texturbetrachter",
      "&Visore files texture", "&Visualizador de texturas"}},
    {TextRow::ToolBmp2000,
     {"BMP2000 Texture Tool", kUnset, kUnset, kUnset, "Strumento texture BMP2000", kUnset}},
    {TextRow::ToolTileCalc,
     {"&Synthetic tile calculation", "Calcul de tuile &synthétique", kUnset,
      "&Synthetische Kachel berechnen", "Calcolo tile &sintetiche",
      "Cálculo de ladrilho &sintético"}},
    {TextRow::ToolBglTest,
     {"BGL File Test Utility", kUnset, kUnset, kUnset, "Utilità di test file BGL", kUnset}},
    {TextRow::ToolLinker,
     {"&BGL file link", "Liaison de fichiers &BGL", kUnset, "&BGL-Dateien verbinden",
      "Collega file &BGL", "Ligação de arquivos &BGL"}},
    {TextRow::ToolTextEditor,
     {"T&ext Editor", "Éditeur de t&exte", kUnset, "T&exteditor", "&Editor di testo",
      "&Editor de texto"}},
    {TextRow::ToolCalculator,
     {"&Calculator", "&Calculatrice", kUnset, "&Rechner", "&Calcolatrice", "&Calculadora"}},
    {TextRow::ToolTorvexManual,
     {"TORVEX Command Manual", kUnset, kUnset, kUnset, "Manuale dei comandi TORVEX", kUnset}},
    {TextRow::ToolFreescManual,
     {"FreeSC Manual", kUnset, kUnset, kUnset, "Manuale FreeSC", kUnset}},

    // Help
    {TextRow::MenuHelp, {"&Help", "?", "Ayuda", "&Hilfe", "&Aiuto", "&Ajuda"}},
    {TextRow::HelpContents,
     {"&Contents v2.60", "&Index v2.60", "&Indice v2.60", "&Inhalt v2.60", "&Contenuti v2.60",
      "&Conteúdo v2.60"}},
    {TextRow::HelpTutorial,
     {"&Tutorial", "&Didacticiel", kUnset, "&Lernprogramm", "&Tutorial", "&Tutorial"}},
    {TextRow::HelpTroubleshooting,
     {"T&roubleshooting", "&Dépannage", kUnset, "&Fehlerbehebung", "&Risoluzione dei problemi",
      "&Solução de problemas"}},
    {TextRow::HelpHotKeys,
     {"&Hot keys", "&Raccourcis clavier", kUnset, "&Tastenkürzel", "Tasti di scelta &rapida",
      "Teclas de a&talho"}},
    {TextRow::HelpSearch,
     {"&Search for help on ...", "&Rechercher de l'aide sur ...", kUnset,
      "&Suche nach Hilfe zu ...", "&Cerca nella guida ...", "&Procurar ajuda sobre ..."}},
    {TextRow::HelpHowTo,
     {"&How to use help", "&Utiliser l'aide", kUnset, "&Verwendung der Hilfe",
      "C&ome usare la guida", "C&omo usar a ajuda"}},
    {TextRow::HelpLinks, {"Links...", kUnset, kUnset, kUnset, "Collegamenti...", kUnset}},
    {TextRow::HelpAbout,
     {"&About Veldrin", "A &propos", "Acerca de Veldrin", "&über Veldrin",
      "Informazioni su Veldrin", "&Sobre o Veldrin"}},
    {TextRow::HelpAboutTorvex,
     {"About TORVEX", "À propos de TORVEX", kUnset, kUnset, "Informazioni su TORVEX", kUnset}},
    {TextRow::HelpAboutFreesc,
     {"About FreeSC and ScDIS", "À propos de FreeSC et ScDIS", kUnset, kUnset,
      "Informazioni su FreeSC e ScDIS", kUnset}},

    // the map's pop-up menu
    {TextRow::PopEditSelected,
     {"Edit Selected Object", "Éditer l'objet sélectionné", "Editar objeto seleccionado",
      "Ausgewähltes Objekt bearbeiten", "Modifica oggetto selezionato",
      "Editar objeto selecionado"}},
    {TextRow::PopDelete,
     {"Delete Object", "Couper Objet", "Cortar Objeto", "Lösche Objekt", "Taglia oggetto",
      "Excluir objeto"}},
    {TextRow::PopCopy,
     {"Copy Object", "Copier Objet", "Copiar Objeto", "Kopiere Objekt", "Copia oggetto",
      "Copiar objeto"}},
    {TextRow::PopPaste,
     {"Paste Object Here...", "Coller Objet...", "Pegar Objeto aqui...", "Füge Objekt ein...",
      "Incolla oggetto qui", "Colar objeto aqui..."}},
    {TextRow::PopMeasure, {"Measure...", kUnset, kUnset, kUnset, "Misura...", kUnset}},
    {TextRow::PopCenter,
     {"Center Screen Here...", kUnset, kUnset, kUnset, "Centra lo schermo qui...", kUnset}},
    {TextRow::PopCreatePolygon,
     {"Create &Polygon", "Créer &polygone", "Crear &polígono", "&Polygon erstellen",
      "Crea &poligono", "Criar &polígono"}},
    {TextRow::PopCreateRoad,
     {"Create &Road/line", "Créer &route/ligne", "Crear &carretera/línea",
      "&Straße/Linie erstellen", "Crea st&rada/linea", "Criar &estrada/linha"}},
    {TextRow::PopCreateBuilding,
     {"Create &Building", "Créer &bâtiment", "Crear &edificio", "&Gebäude erstellen",
      "Crea &edificio", "Criar &edifício"}},
    {TextRow::PopCreate3d,
     {"Create 3D &object", "Créer &objet 3D", "Crear &objeto 3D", "3D-&Objekt erstellen",
      "Crea &oggetto 3D", "Criar &objeto 3D"}},
    {TextRow::PopCreateRunway,
     {"Create &Runway", "Créer p&iste", "Crear p&ista", "&Landebahn erstellen", "Crea p&ista",
      "Criar p&ista"}},
    {TextRow::PopCreateFuel,
     {"Create &Fuel area", "Créer zone de &carburant", "Crear zona de &combustible",
      "&Tankbereich erstellen", "Crea area &carburante", "Criar área de &combustível"}},
    {TextRow::PopCreateDynamic,
     {"Create &Dynamic object", "Créer objet &dynamique", "Crear objeto &dinámico",
      "&Dynamisches Objekt erstellen", "Crea oggetto &dinamico", "Criar objeto &dinâmico"}},
    {TextRow::PopCreatePosition,
     {"Create &Initial location", "Créer position &initiale", "Crear posición &inicial",
      "Start&position erstellen", "Crea posizione &iniziale", "Criar posição &inicial"}},
    {TextRow::PopCreateAtis,
     {"Create &ATIS", "Créer &ATIS", "Crear &ATIS", "&ATIS erstellen", "Crea &ATIS",
      "Criar &ATIS"}},
    {TextRow::PopCreateVor,
     {"Create &VOR", "Créer &VOR", "Crear &VOR", "&VOR erstellen", "Crea &VOR", "Criar &VOR"}},
    {TextRow::PopCreateNdb,
     {"Create &NDB", "Créer &NDB", "Crear &NDB", "&NDB erstellen", "Crea &NDB", "Criar &NDB"}},
    {TextRow::PopEditSelectedObject,
     {"Edit Selected Object", "Éditer l'objet sélectionné", "Editar objeto seleccionado",
      "Ausgewähltes Objekt bearbeiten", "Modifica oggetto selezionato",
      "Editar objeto selecionado"}},
};

// The table holds every row once, at the index of its enumerator, and every
// row has its English text.
constexpr bool RowsInOrder()
{
    if (std::size(kRows) != static_cast<std::size_t>(TextRowCount))
        return false;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        if (static_cast<std::size_t>(kRows[i].row) != i || kRows[i].cells[0] == nullptr)
            return false;
    }
    return true;
}
static_assert(RowsInOrder(), "one row per TextRow, in enumerator order, each with English");

const RowTexts *RowOf(TextRow row)
{
    const int index = static_cast<int>(row);
    if (index < 0 || index >= TextRowCount)
        return nullptr;
    return &kRows[index];
}

} // namespace

bool IsKnownLanguage(int code)
{
    return code >= 0 && code < kLanguageCount;
}

bool IsFrench(int language)
{
    return language == LanguageCode(Language::French);
}

std::optional<QString> MainWindowText(TextRow row, int language)
{
    const RowTexts *texts = RowOf(row);
    if (!texts || !IsKnownLanguage(language))
        return std::nullopt;
    const char *cell = texts->cells[static_cast<std::size_t>(language)];
    if (!cell)
        return std::nullopt;
    return QString::fromUtf8(cell);
}

QString EnglishText(TextRow row)
{
    const RowTexts *texts = RowOf(row);
    return texts ? QString::fromUtf8(texts->cells[0]) : QString();
}

QString HelpFileName(int language)
{
    return IsFrench(language) ? QStringLiteral("veldr_f.hlp") : QStringLiteral("veldr_e.hlp");
}

QString BackgroundMapItemText(int language, bool mapShown)
{
    struct MapTexts
    {
        const char *noMap;
        const char *shown;
    };
    static constexpr MapTexts kTexts[kLanguageCount] = {
        {"&Import background map", "&Hide background map"},
        {"&Importer fond de carte", "&Fermer fond de carte"},
        {"&Importar mapa de fondo", "&Cerrar mapa de fondo"},
        {"&Importiere Hintergrund Karte", "&Schliessen Hintergrund Karte"},
        {"&Importa mappa di fondo", "&Chiudi mappa di fondo"},
        {"&Importar Imagem de Fundo", "&Fechar Imagem de Fundo"},
    };
    const MapTexts &texts = kTexts[IsKnownLanguage(language) ? language : 0];
    return QString::fromUtf8(mapShown ? texts.shown : texts.noMap);
}

QString LanguageMenuCaption(int code)
{
    static constexpr const char *kCaptions[kLanguageCount] = {
        "&English", "&Francais", "E&spanol", "&German", "&Italiano", "&Portugesa",
    };
    return IsKnownLanguage(code) ? QString::fromUtf8(kCaptions[code]) : QString();
}

} // namespace veldrin
