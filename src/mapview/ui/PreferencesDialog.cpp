/*
 * Builds the Preferences editor as three tab pages of bilingual controls and moves a
 * PreferencesForm in and out of them. The constructor builds the pages, adds the Defaults button,
 * wires the grid and polygon toggles and loads the record through setForm; form() reads every
 * control back into a PreferencesForm. OK goes through acceptRequested, which hands form() and
 * m_prefs to ApplyPreferencesForm. On refusal it brings the named field's page forward before
 * calling refuse, and on success it accepts. The Defaults button and the Browse buttons only
 * change the fields; browsing asks services().paths for a path.
 */
#include "PreferencesDialog.h"

#include "mapview/session/DesignSession.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace veldrin {

namespace {

// The folder part of a program path: everything up to its last separator.
QString folderPart(const QString &path)
{
    // Either separator counts, and the later one wins; lastIndexOf gives -1 when absent. Example:
    // "C:\tools\torvex.exe" cuts at 8 and gives "C:\tools\", while "torvex.exe" gives an empty
    // string.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return cut < 0 ? QString() : path.left(cut + 1);
}

} // namespace

// The "\n" puts "Continue?" on a line of its own in the question's text.
QString ResetPreferencesQuestion()
{
    return QStringLiteral("Warning - All Options and Directory Entries will be reset to Veldrin defaults. \nContinue?");
}

QString ResetPreferencesTitle()
{
    return QStringLiteral("Reset Confirmation Dialog");
}

// m_storedGridSpace starts from the record's spacing; gridToggled shows it again whenever the grid
// box is checked.
PreferencesDialog::PreferencesDialog(const DialogServices &services, const Preferences &prefs, QWidget *parent)
    : DialogBase(services, kHelpTopic, parent), m_prefs(prefs), m_storedGridSpace(prefs.GridSpace)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(text(QStringLiteral("Preferences"), QStringLiteral("Préférences")));

    // The order of addTab gives the indexes the Page enum names: 0 program options, 1 simulator
    // and display, 2 directories.
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabOptions"));
    m_tabs->addTab(buildProgramPage(), text(QStringLiteral("Program options"), QStringLiteral("Options du programme")));
    m_tabs->addTab(buildDisplayPage(),
                   text(QStringLiteral("Simulator and display"), QStringLiteral("Simulateur et affichage")));
    m_tabs->addTab(buildDirectoryPage(), text(QStringLiteral("Directories"), QStringLiteral("Répertoires")));

    QDialogButtonBox *buttons = makeButtons();
    // With autoDefault off, pressing Enter while this button has focus does not ask to reset
    // everything.
    m_defaults = buttons->addButton(text(QStringLiteral("&Defaults"), QStringLiteral("Par &défaut")),
                                    QDialogButtonBox::ResetRole);
    m_defaults->setObjectName(QStringLiteral("cmdDefaults"));
    m_defaults->setAutoDefault(false);
    connect(m_defaults, &QPushButton::clicked, this, &PreferencesDialog::resetToDefaults);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);

    // These connections need m_showGrid and m_showPolygons, so they come after buildDisplayPage
    // has made them. setForm blocks both boxes' signals while loading, so the first load never
    // runs these slots.
    connect(m_showGrid, &QCheckBox::toggled, this, &PreferencesDialog::gridToggled);
    connect(m_showPolygons, &QCheckBox::toggled, this, &PreferencesDialog::polygonsToggled);
    watchAllTexts();
    // The form is loaded last, once every control it writes exists.
    setForm(FormFromPreferences(prefs));
}

// Every caption goes through here, so the language is fixed when a widget is built; changing
// french() later does not re-caption built widgets.
QString PreferencesDialog::text(const QString &english, const QString &inFrench) const
{
    return french() ? inFrench : english;
}

// Object names get a "chk" prefix, so "ShowGrid" becomes "chkShowGrid".
QCheckBox *PreferencesDialog::check(const char *name, const QString &english, const QString &inFrench)
{
    auto *box = new QCheckBox(text(english, inFrench), this);
    box->setObjectName(QStringLiteral("chk") + QString::fromLatin1(name));
    return box;
}

// Line edits get a "txt" prefix, so "GridSpace" becomes "txtGridSpace".
QLineEdit *PreferencesDialog::edit(const char *name)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("txt") + QString::fromLatin1(name));
    return e;
}

QWidget *PreferencesDialog::buildProgramPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);

    auto *general = new QGroupBox(text(QStringLiteral("Working with designs"), QStringLiteral("Travail sur les scènes")), page);
    auto *g = new QVBoxLayout(general);
    m_autoSave = check("AutoSaveFlag", QStringLiteral("Save the design before generating its source code"),
                       QStringLiteral("Enregistrer la scène avant de générer son code source"));
    m_autoReload = check("AutoReloadFlag", QStringLiteral("Reopen the last design at start-up"),
                         QStringLiteral("Rouvrir la dernière scène au démarrage"));
    m_autoBackup = check("AutoBackupFlag", QStringLiteral("Keep a backup copy of a design file when opening it"),
                         QStringLiteral("Garder une copie de sauvegarde du fichier de scène à l'ouverture"));
    m_autoEditScenery = check("AutoEditScenery", QStringLiteral("Register installed sceneries in Scenery.cfg"),
                              QStringLiteral("Inscrire les scènes installées dans Scenery.cfg"));
    m_showTexture = check("ShowTexture", QStringLiteral("Check that the design's texture files exist"),
                          QStringLiteral("Vérifier la présence des fichiers de textures de la scène"));
    m_panArrows = check("PanArrowFlag", QStringLiteral("Pan the map with the arrow pointers at its edges"),
                        QStringLiteral("Déplacer la carte avec les flèches de ses bords"));
    for (QCheckBox *box : {m_autoSave, m_autoReload, m_autoBackup, m_autoEditScenery, m_showTexture, m_panArrows})
        g->addWidget(box);
    layout->addWidget(general);

    auto *steps = new QGroupBox(text(QStringLiteral("Arrow key steps"), QStringLiteral("Pas des touches fléchées")), page);
    auto *s = new QGridLayout(steps);
    m_shiftIncr = edit("ShiftIncr");
    m_ctrlIncr = edit("CtrlIncr");
    m_altIncr = edit("AltIncr");
    // Each row is a label, its field and a "meters" unit in columns 0 to 2; the label is the
    // field's buddy.
    const struct
    {
        QString english, french;
        QLineEdit *field;
    } rows[] = {
        {QStringLiteral("Shift + arrow:"), QStringLiteral("Maj + flèche :"), m_shiftIncr},
        {QStringLiteral("Ctrl + arrow:"), QStringLiteral("Ctrl + flèche :"), m_ctrlIncr},
        {QStringLiteral("Alt + arrow:"), QStringLiteral("Alt + flèche :"), m_altIncr},
    };
    int row = 0;
    for (const auto &r : rows) {
        auto *label = new QLabel(text(r.english, r.french), steps);
        label->setBuddy(r.field);
        r.field->setMaximumWidth(90);
        s->addWidget(label, row, 0);
        s->addWidget(r.field, row, 1);
        s->addWidget(new QLabel(text(QStringLiteral("meters"), QStringLiteral("mètres")), steps), row, 2);
        ++row;
    }
    // The empty fourth column takes the spare width, keeping the three step rows packed to the
    // left.
    s->setColumnStretch(3, 1);
    layout->addWidget(steps);
    layout->addStretch(1);
    return page;
}

QWidget *PreferencesDialog::buildDisplayPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QGridLayout(page);

    auto *fs = new QGroupBox(text(QStringLiteral("Flight simulator"), QStringLiteral("Simulateur de vol")), page);
    auto *f = new QVBoxLayout(fs);
    auto *fsGroup = new QButtonGroup(this);
    // A version's index is both its id in the button group and the FSVersion value that form()
    // reads back. The five names, the loop bound and m_fsVersion's size must stay equal.
    const char *const versions[] = {"FS 5.1", "FS95", "FS98", "FS2000", "Combat Flight Simulator"};
    for (int i = 0; i < 5; ++i) {
        m_fsVersion[size_t(i)] = new QRadioButton(QString::fromLatin1(versions[i]), fs);
        m_fsVersion[size_t(i)]->setObjectName(QStringLiteral("optFSVersion%1").arg(i));
        fsGroup->addButton(m_fsVersion[size_t(i)], i);
        f->addWidget(m_fsVersion[size_t(i)]);
    }
    f->addStretch(1);

    auto *colours = new QGroupBox(text(QStringLiteral("Map colours"), QStringLiteral("Couleurs de la carte")), page);
    auto *c = new QVBoxLayout(colours);
    // The group's ids are the ColorScheme values: 0 white on black, 1 black on white, 2 white on
    // blue.
    auto *colourGroup = new QButtonGroup(this);
    const QString schemes[3][2] = {
        {QStringLiteral("White on Black (Default)"), QStringLiteral("Blanc sur noir (par défaut)")},
        {QStringLiteral("Black on White"), QStringLiteral("Noir sur blanc")},
        {QStringLiteral("White on Blue"), QStringLiteral("Blanc sur bleu")},
    };
    for (int i = 0; i < 3; ++i) {
        m_colorScheme[size_t(i)] = new QRadioButton(text(schemes[i][0], schemes[i][1]), colours);
        m_colorScheme[size_t(i)]->setObjectName(QStringLiteral("optColorScheme%1").arg(i));
        colourGroup->addButton(m_colorScheme[size_t(i)], i);
        c->addWidget(m_colorScheme[size_t(i)]);
    }
    c->addStretch(1);

    auto *display = new QGroupBox(text(QStringLiteral("Shown on the map"), QStringLiteral("Affiché sur la carte")), page);
    auto *d = new QGridLayout(display);
    m_showGrid = check("ShowGrid", QStringLiteral("Grid, every"), QStringLiteral("Grille, tous les"));
    m_gridSpace = edit("GridSpace");
    m_gridSpace->setMaximumWidth(90);
    m_gridUnit = new QLabel(text(QStringLiteral("meters"), QStringLiteral("mètres")), display);
    m_gridUnit->setObjectName(QStringLiteral("lblGridUnit"));
    auto *grid = new QHBoxLayout;
    grid->addWidget(m_showGrid);
    grid->addWidget(m_gridSpace);
    grid->addWidget(m_gridUnit);
    grid->addStretch(1);
    // The grid check box, its spacing field and its unit share row 0, across both columns.
    d->addLayout(grid, 0, 0, 1, 2);

    m_showPolygons = check("ShowPolygons", QStringLiteral("Polygons"), QStringLiteral("Polygones"));
    m_showPoints = check("ShowPoints", QStringLiteral("Polygon points"), QStringLiteral("Points des polygones"));
    m_showRoads = check("ShowRoads", QStringLiteral("Roads and lines"), QStringLiteral("Routes et lignes"));
    m_showNav = check("ShowNav", QStringLiteral("Navigation aids (ATIS, VOR, NDB, ILS)"),
                      QStringLiteral("Aides à la navigation (ATIS, VOR, NDB, ILS)"));
    m_showColor = check("ShowColor", QStringLiteral("Runways filled in colour"), QStringLiteral("Pistes remplies de couleur"));
    m_showExclude = check("ShowExclude", QStringLiteral("FS2000 exclusion area"), QStringLiteral("Zone d'exclusion FS2000"));
    m_showFlatten = check("ShowFlatten", QStringLiteral("FS2000 flatten area"), QStringLiteral("Zone d'aplanissement FS2000"));
    m_showScrollBars = check("ShowScrollBars", QStringLiteral("Scroll bars"), QStringLiteral("Barres de défilement"));
    m_showLatLong = check("ShowLatLong", QStringLiteral("Latitude and longitude of the pointer"),
                          QStringLiteral("Latitude et longitude du pointeur"));
    QCheckBox *const boxes[] = {m_showPolygons, m_showPoints, m_showRoads, m_showNav, m_showColor,
                                m_showExclude,  m_showFlatten, m_showScrollBars, m_showLatLong};
    int at = 0;
    for (QCheckBox *box : boxes) {
        // Two columns; the points box stands under the polygons box it follows.
        d->addWidget(box, 1 + at % 5, at / 5);
        ++at;
    }

    layout->addWidget(fs, 0, 0);
    layout->addWidget(colours, 0, 1);
    layout->addWidget(display, 1, 0, 1, 2);
    layout->setRowStretch(2, 1);
    return page;
}

QWidget *PreferencesDialog::buildDirectoryPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QGridLayout(page);
    const QString browse = text(QStringLiteral("Browse..."), QStringLiteral("Parcourir..."));

    // Kind chooses the Browse button: a folder chooser, a program-file chooser, or no button at
    // all (the runner command).
    enum class Kind { Folder, Program, None };
    m_fsDirectory = edit("FSDirectory");
    m_bglDirectory = edit("BGLDirectory");
    m_compiler = edit("COMPILERDirectory");
    m_linker = edit("LINKERDirectory");
    m_disassembler = edit("DISASSEMBLERDirectory");
    m_macroDirectory = edit("MACRODirectory");
    m_textEditor = edit("TextEditor");
    m_runner = edit("RunnerCommand");
    const struct
    {
        QString english, french;
        QLineEdit *field;
        Kind kind;
        const char *button;
    } rows[] = {
        {QStringLiteral("Simulator folder:"), QStringLiteral("Dossier du simulateur :"), m_fsDirectory, Kind::Folder,
         "FSDirectory"},
        {QStringLiteral("Scenery (BGL) folder:"), QStringLiteral("Dossier des scènes (BGL) :"), m_bglDirectory,
         Kind::Folder, "BGLDirectory"},
        {QStringLiteral("Assembler (TORVEX):"), QStringLiteral("Assembleur (TORVEX) :"), m_compiler, Kind::Program,
         "COMPILERDirectory"},
        {QStringLiteral("Linker (TORVLINK):"), QStringLiteral("Éditeur de liens (TORVLINK) :"), m_linker,
         Kind::Program, "LINKERDirectory"},
        {QStringLiteral("Disassembler (ScDis):"), QStringLiteral("Désassembleur (ScDis) :"), m_disassembler,
         Kind::Program, "DISASSEMBLERDirectory"},
        {QStringLiteral("Macro folder (API):"), QStringLiteral("Dossier des macros (API) :"), m_macroDirectory,
         Kind::Folder, "MACRODirectory"},
        {QStringLiteral("Text editor:"), QStringLiteral("Éditeur de texte :"), m_textEditor, Kind::Program,
         "TextEditor"},
        {QStringLiteral("Run Windows programs with:"), QStringLiteral("Lancer les programmes Windows avec :"), m_runner,
         Kind::None, nullptr},
    };
    int row = 0;
    for (const auto &r : rows) {
        auto *label = new QLabel(text(r.english, r.french), page);
        label->setBuddy(r.field);
        r.field->setMinimumWidth(320);
        layout->addWidget(label, row, 0);
        layout->addWidget(r.field, row, 1);
        // Only the runner row has no Browse button, so its column 2 stays empty.
        if (r.kind != Kind::None) {
            auto *button = new QPushButton(browse, page);
            button->setObjectName(QStringLiteral("cmdBrowse") + QString::fromLatin1(r.button));
            button->setAutoDefault(false);
            // The dialog title is the label minus its colon. Example: "Dossier du simulateur :"
            // becomes "Dossier du simulateur", because the pattern also takes the spaces before
            // the colon.
            QString title = label->text();
            title.remove(QRegularExpression(QStringLiteral("\\s*:$")));
            // The lambdas capture the field pointer and the title by value; rows is a local table
            // that is gone once this function returns.
            QLineEdit *field = r.field;
            if (r.kind == Kind::Folder)
                connect(button, &QPushButton::clicked, this, [this, field, title] { browseFolder(field, title); });
            else
                connect(button, &QPushButton::clicked, this, [this, field, title] { browseProgram(field, title); });
            layout->addWidget(button, row, 2);
        }
        ++row;
    }
    // The hint sits under the runner field in column 1. Disabled, it is drawn greyed like a note.
    const QString example = text(QStringLiteral("for example wine; empty runs them directly"),
                                 QStringLiteral("par exemple wine ; vide les lance directement"));
    m_runner->setPlaceholderText(text(QStringLiteral("for example wine"), QStringLiteral("par exemple wine")));
    auto *hint = new QLabel(example, page);
    hint->setObjectName(QStringLiteral("lblRunnerHint"));
    hint->setEnabled(false);
    layout->addWidget(hint, row++, 1);

    // How long the assembler or the disassembler may run before it is stopped.
    m_toolTimeLimit = edit("ToolTimeLimit");
    m_toolTimeLimit->setMaximumWidth(90);
    auto *limitLabel = new QLabel(text(QStringLiteral("Time limit of the assembler and disassembler:"),
                                       QStringLiteral("Limite de temps de l'assembleur et du désassembleur :")),
                                  page);
    limitLabel->setBuddy(m_toolTimeLimit);
    auto *limitLine = new QHBoxLayout;
    limitLine->addWidget(m_toolTimeLimit);
    auto *limitUnit = new QLabel(text(QStringLiteral("seconds (0: no limit)"), QStringLiteral("secondes (0 : sans limite)")),
                                 page);
    limitUnit->setObjectName(QStringLiteral("lblToolTimeLimitUnit"));
    limitLine->addWidget(limitUnit);
    limitLine->addStretch(1);
    layout->addWidget(limitLabel, row, 0);
    // row++ after the time-limit line leaves row pointing at the first switches line.
    layout->addLayout(limitLine, row++, 1);

    // fields is a reference to the member array, so each assignment through s.fields fills
    // m_torvexSwitch or m_torvlinkSwitch itself.
    const struct
    {
        QString english, french;
        std::array<QLineEdit *, 3> &fields;
        const char *name;
    } switches[] = {
        {QStringLiteral("TORVEX switches:"), QStringLiteral("Options de TORVEX :"), m_torvexSwitch, "TORVEXSwitch"},
        {QStringLiteral("TORVLINK switches:"), QStringLiteral("Options de TORVLINK :"), m_torvlinkSwitch,
         "TorvlinkSwitch"},
    };
    for (const auto &s : switches) {
        auto *line = new QHBoxLayout;
        for (int i = 0; i < 3; ++i) {
            // Numbers run 1 to 3, so the fields are named "txtTORVEXSwitch1" to "txtTORVEXSwitch3"
            // and "txtTorvlinkSwitch1" to "txtTorvlinkSwitch3".
            const QByteArray name = QByteArray(s.name) + QByteArray::number(i + 1);
            s.fields[size_t(i)] = edit(name.constData());
            s.fields[size_t(i)]->setMaximumWidth(90);
            line->addWidget(s.fields[size_t(i)]);
        }
        line->addStretch(1);
        auto *label = new QLabel(text(s.english, s.french), page);
        // The label's buddy is only the first of its three fields.
        label->setBuddy(s.fields[0]);
        layout->addWidget(label, row, 0);
        layout->addLayout(line, row, 1);
        ++row;
    }
    // The stretch row after the last line keeps the rows at the top, and the column stretch lets
    // the path fields widen with the dialog.
    layout->setRowStretch(row, 1);
    layout->setColumnStretch(1, 1);
    return page;
}

PreferencesForm PreferencesDialog::form() const
{
    PreferencesForm f;
    f.AutoSaveFlag = m_autoSave->isChecked();
    f.AutoReloadFlag = m_autoReload->isChecked();
    f.AutoBackupFlag = m_autoBackup->isChecked();
    f.AutoEditScenery = m_autoEditScenery->isChecked();
    f.PanArrowFlag = m_panArrows->isChecked();
    f.ShowTexture = m_showTexture->isChecked();
    f.ShiftIncr = m_shiftIncr->text();
    f.CtrlIncr = m_ctrlIncr->text();
    f.AltIncr = m_altIncr->text();

    // Each group holds exclusive buttons, so at most one index is picked. If none is checked,
    // FSVersion and ColorScheme keep the values a new PreferencesForm starts with.
    for (int i = 0; i < 5; ++i)
        if (m_fsVersion[size_t(i)]->isChecked())
            f.FSVersion = i;
    for (int i = 0; i < 3; ++i)
        if (m_colorScheme[size_t(i)]->isChecked())
            f.ColorScheme = i;
    f.ShowGrid = m_showGrid->isChecked();
    // The text is read even when the grid is off; setForm and gridToggled have emptied it in that
    // case.
    f.GridSpace = m_gridSpace->text();
    f.ShowPolygons = m_showPolygons->isChecked();
    f.ShowPoints = m_showPoints->isChecked();
    f.ShowRoads = m_showRoads->isChecked();
    f.ShowNav = m_showNav->isChecked();
    f.ShowColor = m_showColor->isChecked();
    f.ShowExclude = m_showExclude->isChecked();
    f.ShowFlatten = m_showFlatten->isChecked();
    f.ShowScrollBars = m_showScrollBars->isChecked();
    f.ShowLatLong = m_showLatLong->isChecked();

    f.FSDirectory = m_fsDirectory->text();
    f.BGLDirectory = m_bglDirectory->text();
    f.COMPILERDirectory = m_compiler->text();
    f.LINKERDirectory = m_linker->text();
    f.DISASSEMBLERDirectory = m_disassembler->text();
    f.MACRODirectory = m_macroDirectory->text();
    f.TextEditor = m_textEditor->text();
    f.RunnerCommand = m_runner->text();
    f.ToolTimeLimit = m_toolTimeLimit->text();
    for (int i = 0; i < 3; ++i) {
        f.TORVEXSwitch[size_t(i)] = m_torvexSwitch[size_t(i)]->text();
        f.TorvlinkSwitch[size_t(i)] = m_torvlinkSwitch[size_t(i)]->text();
    }
    return f;
}

void PreferencesDialog::setForm(const PreferencesForm &f)
{
    m_autoSave->setChecked(f.AutoSaveFlag);
    m_autoReload->setChecked(f.AutoReloadFlag);
    m_autoBackup->setChecked(f.AutoBackupFlag);
    m_autoEditScenery->setChecked(f.AutoEditScenery);
    m_panArrows->setChecked(f.PanArrowFlag);
    m_showTexture->setChecked(f.ShowTexture);
    LoadText(m_shiftIncr, f.ShiftIncr);
    LoadText(m_ctrlIncr, f.CtrlIncr);
    LoadText(m_altIncr, f.AltIncr);

    // Out-of-range numbers are clamped rather than indexed. Example: FSVersion 7 checks button 4,
    // and ColorScheme -1 checks button 0.
    m_fsVersion[size_t(qBound(0, f.FSVersion, 4))]->setChecked(true);
    m_colorScheme[size_t(qBound(0, f.ColorScheme, 2))]->setChecked(true);
    {
        // The field shows the form's text, not the one a toggle would make.
        const QSignalBlocker block(m_showGrid);
        m_showGrid->setChecked(f.ShowGrid);
    }
    // With the toggle blocked, this code does the slot's work itself: it fills the field only when
    // the grid is on and sets both enabled states.
    LoadText(m_gridSpace, f.ShowGrid ? f.GridSpace : QString());
    m_gridSpace->setEnabled(f.ShowGrid);
    m_gridUnit->setEnabled(f.ShowGrid);
    {
        // Blocked so polygonsToggled cannot overwrite the form's ShowPoints with ShowPolygons. The
        // points box then gets its own value and is enabled only when polygons are shown.
        const QSignalBlocker block(m_showPolygons);
        m_showPolygons->setChecked(f.ShowPolygons);
    }
    m_showPoints->setChecked(f.ShowPoints);
    m_showPoints->setEnabled(f.ShowPolygons);
    m_showRoads->setChecked(f.ShowRoads);
    m_showNav->setChecked(f.ShowNav);
    m_showColor->setChecked(f.ShowColor);
    m_showExclude->setChecked(f.ShowExclude);
    m_showFlatten->setChecked(f.ShowFlatten);
    m_showScrollBars->setChecked(f.ShowScrollBars);
    m_showLatLong->setChecked(f.ShowLatLong);

    LoadText(m_fsDirectory, f.FSDirectory);
    LoadText(m_bglDirectory, f.BGLDirectory);
    LoadText(m_compiler, f.COMPILERDirectory);
    LoadText(m_linker, f.LINKERDirectory);
    LoadText(m_disassembler, f.DISASSEMBLERDirectory);
    LoadText(m_macroDirectory, f.MACRODirectory);
    LoadText(m_textEditor, f.TextEditor);
    LoadText(m_runner, f.RunnerCommand);
    LoadText(m_toolTimeLimit, f.ToolTimeLimit);
    for (int i = 0; i < 3; ++i) {
        LoadText(m_torvexSwitch[size_t(i)], f.TORVEXSwitch[size_t(i)]);
        LoadText(m_torvlinkSwitch[size_t(i)], f.TorvlinkSwitch[size_t(i)]);
    }
}

// Only these six line edits can be named by a refusal. None, and any value outside the switch,
// gives nullptr.
QLineEdit *PreferencesDialog::field(PreferencesField which) const
{
    switch (which) {
    case PreferencesField::GridSpace: return m_gridSpace;
    case PreferencesField::TextEditor: return m_textEditor;
    case PreferencesField::ShiftIncr: return m_shiftIncr;
    case PreferencesField::CtrlIncr: return m_ctrlIncr;
    case PreferencesField::AltIncr: return m_altIncr;
    case PreferencesField::ToolTimeLimit: return m_toolTimeLimit;
    case PreferencesField::None: break;
    }
    return nullptr;
}

void PreferencesDialog::gridToggled(bool on)
{
    // Turning the grid on shows the stored spacing, not any text typed before it was turned off;
    // turning it off empties the field.
    LoadText(m_gridSpace, on ? GridSpaceText(m_storedGridSpace) : QString());
    m_gridSpace->setEnabled(on);
    m_gridUnit->setEnabled(on);
}

void PreferencesDialog::polygonsToggled(bool on)
{
    // The points box follows the polygons box both ways: checking polygons also checks points, and
    // unchecking clears and disables points.
    m_showPoints->setChecked(on);
    m_showPoints->setEnabled(on);
}

void PreferencesDialog::browseProgram(QLineEdit *field, const QString &title)
{
    PathChooser *paths = services().paths;
    // Without a path chooser among the services, the button does nothing.
    if (!paths)
        return;
    const QString chosen = paths->chooseOpenFile(
        FileRequest{title, QString::fromLatin1(ProgramFileFilter), folderPart(field->text().trimmed())});
    if (!chosen.isEmpty())
        LoadText(field, chosen);
}

void PreferencesDialog::browseFolder(QLineEdit *field, const QString &title)
{
    PathChooser *paths = services().paths;
    if (!paths)
        return;
    // Unlike browseProgram, the current text itself is the starting folder.
    const QString chosen = paths->chooseFolder(FileRequest{title, QString(), field->text().trimmed()});
    if (!chosen.isEmpty())
        LoadText(field, chosen);
}

void PreferencesDialog::resetToDefaults()
{
    Message question;
    question.icon = MessageIcon::Warning;
    question.title = ResetPreferencesTitle();
    question.text = ResetPreferencesQuestion();
    // Any answer other than Yes leaves every field untouched.
    if (services().prompter.ask(question, Buttons::YesNo) != Answer::Yes)
        return;
    // Only the fields change: nothing is stored before OK, and Cancel keeps
    // every stored value (and each design's view, the recent files).
    const Preferences defaults = DefaultPreferences();
    // The stored spacing is replaced first, so a later grid toggle shows the default spacing
    // rather than the record's.
    m_storedGridSpace = defaults.GridSpace;
    setForm(FormFromPreferences(defaults));
}

void PreferencesDialog::acceptRequested()
{
    // The form is checked against m_prefs; only a result with ok set reaches accept().
    const PreferencesFormResult result = ApplyPreferencesForm(form(), m_prefs);
    if (!result.ok) {
        QLineEdit *at = field(result.field);
        // The field's page comes forward so that the focus can reach it.
        for (int page = 0; at && page < m_tabs->count(); ++page)
            if (m_tabs->widget(page)->isAncestorOf(at))
                m_tabs->setCurrentIndex(page);
        // When the result names no field, at is null: no page is changed and refuse gets a null
        // field.
        refuse(at, result.message);
        return;
    }
    accept();
}

} // namespace veldrin
