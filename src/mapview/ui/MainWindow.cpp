/*
 * Builds and drives the main window around one DesignSession. The menus and the toolbar are made
 * from the WindowActions and WindowMenus tables, and each action's trigger goes through run().
 * refresh() brings everything back in line with the session: each action's enabled state, the
 * title, the welcome or map page, the background map caption, the recent files and the status
 * panels. The session's and the undo stack's stateChanged signals both call refresh, which guards
 * against being re-entered. Dialogs get their services from dialogServices(), and applyLanguage
 * puts a language onto the actions, the menus and the pop-up captions.
 */
#include "MainWindow.h"

#include "AboutBoxes.h"
#include "BackgroundMapDialog.h"
#include "MapWidget.h"
#include "MergeDialog.h"
#include "ObjectListDialog.h"
#include "ObjectEditors.h"
#include "ProblemsPanel.h"
#include "PreferencesDialog.h"
#include "SectionEditors.h"
#include "TileCalculatorDialog.h"
#include "TextureViewer.h"

#include "mapview/session/ObjectLists.h"

#include "model/FileAccess.h"
#include "model/ProcessRunner.h"
#include "model/Version.h"
#include "settings/HelpTopics.h"
#include "settings/MainWindowTexts.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace veldrin {

namespace {

// The desktop theme's icon of a toolbar key, with a standard icon of the style
// for desktops without that theme icon.
QIcon toolbarIcon(const char *key, QStyle *style)
{
    // One row per toolbar key: the key as it appears in the action table, the theme icon name, and
    // the style's icon used when the theme has none.
    struct Icon
    {
        const char *key;
        const char *theme;
        QStyle::StandardPixmap fallback;
    };
    static const Icon icons[] = {
        {"Quit", "application-exit", QStyle::SP_DialogCloseButton},
        {"New", "document-new", QStyle::SP_FileIcon},
        {"Open", "document-open", QStyle::SP_DialogOpenButton},
        {"Save", "document-save", QStyle::SP_DialogSaveButton},
        {"BGL", "system-run", QStyle::SP_CommandLink},
        {"Launch", "media-playback-start", QStyle::SP_MediaPlay},
        {"ZoomIn", "zoom-in", QStyle::SP_ArrowUp},
        {"ZoomOut", "zoom-out", QStyle::SP_ArrowDown},
        {"Center", "zoom-fit-best", QStyle::SP_DesktopIcon},
        {"Measure", "measure", QStyle::SP_FileDialogDetailedView},
        {"Undo", "object-rotate-left", QStyle::SP_BrowserReload},
        {"Redo", "object-rotate-right", QStyle::SP_BrowserReload},
        {"Cut", "edit-cut", QStyle::SP_TrashIcon},
        {"Copy", "edit-copy", QStyle::SP_FileDialogContentsView},
        {"Paste", "edit-paste", QStyle::SP_FileDialogStart},
        {"T", "format-text-bold", QStyle::SP_FileDialogListView},
        {"INS", "list-add", QStyle::SP_FileDialogNewFolder},
        {"xF11", "go-next", QStyle::SP_ArrowForward},
        {"xF12", "go-previous", QStyle::SP_ArrowBack},
        {"Help", "help-contents", QStyle::SP_DialogHelpButton},
    };
    // Keys are compared by content, in table order; a key not in the table gives an empty QIcon.
    for (const Icon &i : icons)
        if (qstrcmp(i.key, key) == 0)
            return QIcon::fromTheme(QString::fromLatin1(i.theme), style->standardIcon(i.fallback));
    return {};
}

// A caption shown as it is: "&" in a path is no mnemonic.
QString plainCaption(const QString &text)
{
    QString s = text;
    // Example: a path "C:/A&B/x.vdn" becomes "C:/A&&B/x.vdn", which a menu shows with a single
    // "&".
    return s.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The pop-up commands' rows of the language table.
constexpr std::pair<PopupCommand, TextRow> kPopupRows[] = {
    {PopupCommand::EditSelected, TextRow::PopEditSelected},
    {PopupCommand::EditSelectedObject, TextRow::PopEditSelectedObject},
    {PopupCommand::DeleteObject, TextRow::PopDelete},
    {PopupCommand::CopyObject, TextRow::PopCopy},
    {PopupCommand::PasteHere, TextRow::PopPaste},
    {PopupCommand::Measure, TextRow::PopMeasure},
    {PopupCommand::CenterHere, TextRow::PopCenter},
    {PopupCommand::CreatePolygon, TextRow::PopCreatePolygon},
    {PopupCommand::CreateRoad, TextRow::PopCreateRoad},
    {PopupCommand::CreateBuilding, TextRow::PopCreateBuilding},
    {PopupCommand::Create3dObject, TextRow::PopCreate3d},
    {PopupCommand::CreateRunway, TextRow::PopCreateRunway},
    {PopupCommand::CreateFuelArea, TextRow::PopCreateFuel},
    {PopupCommand::CreateDynamicObject, TextRow::PopCreateDynamic},
    {PopupCommand::CreatePosition, TextRow::PopCreatePosition},
    {PopupCommand::CreateAtis, TextRow::PopCreateAtis},
    {PopupCommand::CreateVor, TextRow::PopCreateVor},
    {PopupCommand::CreateNdb, TextRow::PopCreateNdb},
};

// The map's toolbar button of a toolbar key.
std::optional<ToolButton> mapButton(ActionId id)
{
    // Only these toolbar keys have a button state of their own on the map; for any other key
    // enabled() only asks whether a design is open.
    switch (id) {
    case ActionId::BtnUndo: return ToolButton::RotateCounterclockwise;
    case ActionId::BtnRedo: return ToolButton::RotateClockwise;
    case ActionId::BtnCut: return ToolButton::Cut;
    case ActionId::BtnCopy: return ToolButton::Copy;
    case ActionId::BtnPaste: return ToolButton::Paste;
    case ActionId::BtnTaxi: return ToolButton::Taxi;
    case ActionId::BtnIns: return ToolButton::InsertPoint;
    case ActionId::BtnF11: return ToolButton::NextPoint;
    case ActionId::BtnF12: return ToolButton::PreviousPoint;
    default: return std::nullopt;
    }
}

int languageOf(ActionId id)
{
    // The codes are those of the Language preference. -1 marks an action that is not a language
    // item, and run() relies on that to tell language items apart.
    switch (id) {
    case ActionId::LangEnglish: return 0;
    case ActionId::LangFrench: return 1;
    case ActionId::LangSpanish: return 2;
    case ActionId::LangGerman: return 3;
    case ActionId::LangItalian: return 4;
    case ActionId::LangPortuguese: return 5;
    default: return -1;
    }
}

} // namespace

QString HelpPagePath(int language, int topic)
{
    // Only builds the path; showHelp checks that the page exists before opening it.
    return ProgramFolder() + QStringLiteral("/help/") + HelpFolderName(language) + QLatin1Char('/') + HelpPageName(topic);
}

MainWindow::MainWindow(Preferences &prefs, QSettings &store, const WindowServices &services, QWidget *parent)
    : QMainWindow(parent), m_prefs(prefs), m_services(services)
{
    // The session is made before any widget, because buildCentre and buildProblems read its map
    // and its state.
    m_session = std::make_unique<DesignSession>(
        prefs, store,
        SessionServices{services.sink, services.prompter, services.paths, services.work, services.runner}, this);
    setObjectName(QStringLiteral("frmMAIN"));
    buildMenus();
    buildToolbar();
    buildCentre();

    // The session asks the window to open an object's editor through this callback; the result
    // tells whether the editor was confirmed.
    m_session->editorOpener = [this](ObjectKind kind, int n) { return openObjectEditor(kind, n); };
    buildProblems();

    // Both signals lead to the same refresh; the m_refreshing guard keeps a refresh set off by
    // another one from nesting.
    connect(m_session.get(), &DesignSession::stateChanged, this, &MainWindow::refresh);
    connect(&m_session->undoStack(), &UndoStack::stateChanged, this, &MainWindow::refresh);

    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { showHelp(0); });

    setWindowTitle(m_session->windowTitle());
    refresh();
}

MainWindow::~MainWindow() = default;

QAction *MainWindow::action(ActionId id) const
{
    const auto it = m_actions.find(id);
    // Gives null for an id that no table row turned into an action.
    return it == m_actions.end() ? nullptr : it->second;
}

QMenu *MainWindow::menu(MenuId id) const
{
    const auto it = m_menus.find(id);
    return it == m_menus.end() ? nullptr : it->second;
}

QLabel *MainWindow::statusPanel(int panel) const
{
    // Panels are numbered 1 to 3, as MapView::statusText numbers them; any other number gives
    // null.
    return panel >= 1 && panel <= 3 ? m_status[size_t(panel - 1)] : nullptr;
}

QAction *MainWindow::recentAction(int index) const
{
    // Nine recent-file slots, at indices 0 to 8.
    return index >= 0 && index < 9 ? m_recent[size_t(index)] : nullptr;
}

// ---------------------------------------------------------------------------
// Building

void MainWindow::buildMenus()
{
    // Menus of the menu bar first; a submenu takes its place in its parent
    // when its first item comes in the table.
    for (const MenuEntry &m : WindowMenus())
        if (m.parent == MenuId::None)
            m_menus[m.id] = menuBar()->addMenu(QString::fromUtf8(m.caption));
    // The language items form one exclusive group, so checking one unchecks the others.
    m_languages = new QActionGroup(this);
    m_languages->setExclusive(true);
    // link counts the Links menu's items in table order and picks the HelpLinks entry at the same
    // position, whose caption replaces the table's.
    int link = 0;
    for (const ActionEntry &item : WindowActions()) {
        // Toolbar rows are built by buildToolbar instead.
        if (item.menu == MenuId::Toolbar)
            continue;
        // A submenu is made the first time an item refers to it, at the end of its parent menu at
        // that moment. Its parent must already exist: either a menu-bar menu or a submenu that an
        // earlier item made. The Links submenu gets a separator above it.
        if (!menu(item.menu)) {
            for (const MenuEntry &m : WindowMenus())
                if (m.id == item.menu) {
                    QMenu *parent = menu(m.parent);
                    if (m.id == MenuId::Links)
                        parent->addSeparator();
                    m_menus[m.id] = parent->addMenu(QString::fromUtf8(m.caption));
                }
        }
        QMenu *into = menu(item.menu);
        if (item.separatorBefore)
            into->addSeparator();
        QString caption = QString::fromUtf8(item.caption);
        if (item.menu == MenuId::Links)
            caption = QString::fromUtf8(HelpLinks()[size_t(link++)].caption);
        auto *a = new QAction(caption, this);
        // A platform standard key wins over the table's literal shortcut text; a null or empty
        // text leaves the action without a shortcut.
        if (item.standardKey != QKeySequence::UnknownKey)
            a->setShortcut(QKeySequence(item.standardKey));
        else if (item.shortcut && *item.shortcut)
            a->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
        if (item.menu == MenuId::Language) {
            a->setCheckable(true);
            m_languages->addAction(a);
        }
        const ActionId id = item.id;
        // Every menu action's trigger goes to run() with its id.
        connect(a, &QAction::triggered, this, [this, id] { run(id); });
        into->addAction(a);
        // Each id maps to one action; a repeated id keeps the last action made.
        m_actions[id] = a;
    }
    // The recent files close the File menu, below a separator of their own.
    QMenu *file = menu(MenuId::File);
    // The separator is kept so that refreshRecentFiles can hide it when no recent file is set.
    m_recentSeparator = file->addSeparator();
    for (int i = 0; i < 9; ++i) {
        auto *a = new QAction(this);
        connect(a, &QAction::triggered, this, [this, i] {
            // openRecent takes the slot index, not the path stored on the action.
            m_session->openRecent(i);
            m_map->setFocus();
        });
        file->addAction(a);
        m_recent[size_t(i)] = a;
    }
}

void MainWindow::buildToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("Toolbar1"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(22, 22));
    for (const ActionEntry &item : WindowActions()) {
        if (item.menu != MenuId::Toolbar)
            continue;
        auto *a = new QAction(toolbarIcon(item.key, style()), QString::fromUtf8(item.caption), this);
        a->setToolTip(QString::fromUtf8(item.tooltip));
        a->setObjectName(QString::fromLatin1(item.key));
        const ActionId id = item.id;
        // After a toolbar command, the map redraws at once if the command left a redraw pending,
        // but only while a design is open.
        connect(a, &QAction::triggered, this, [this, id] {
            run(id);
            if (m_session->isOpen())
                m_session->map().redrawIfPending();
        });
        m_toolbar->addAction(a);
        m_actions[id] = a;
    }
}

void MainWindow::buildCentre()
{
    // Page 0 holds the welcome texts and page 1 the map; refresh switches between them by whether
    // a design is open.
    m_centre = new QStackedWidget(this);
    auto *welcome = new QWidget(m_centre);
    auto *layout = new QVBoxLayout(welcome);
    layout->addStretch();
    const QString texts[] = {
        QStringLiteral("Welcome to Veldrin v2.60 !"),
        QStringLiteral("If you're not familiar with the program, first select your language preference from Options, "
                       "then  go to the Tutorial on the Help menu.  Make sure that the directory options are correct "
                       "in the Options/Preferences dialog before loading an existing Veldrin scenery file, or starting "
                       "a new one."),
        QStringLiteral("Please send problem reports to support@veldrin.example.org"),
    };
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(texts[i], welcome);
        label->setObjectName(QStringLiteral("welcome%1").arg(i + 1));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        if (i == 0) {
            QFont f = label->font();
            // The first text is the heading: 1.8 times the normal point size, and bold.
            f.setPointSizeF(f.pointSizeF() * 1.8);
            f.setBold(true);
            label->setFont(f);
        }
        layout->addWidget(label);
        layout->addSpacing(16);
    }
    layout->addStretch();
    layout->setContentsMargins(80, 20, 80, 20);
    m_centre->addWidget(welcome);

    m_map = new MapWidget(m_session->map(), m_centre);
    // The pop-up menu's captions follow the languages as the menus' do: a
    // text that a language leaves unset keeps the caption shown before.
    m_map->popupCaption = [this](PopupCommand command, const QString &caption) {
        const auto shown = m_popupCaptions.find(command);
        return shown != m_popupCaptions.end() ? shown->second : caption;
    };
    // A status change refreshes only the panels, while a toolbar change needs a full refresh to
    // set the actions' enabled states again.
    connect(m_map, &MapWidget::statusChanged, this, &MainWindow::refreshStatus);
    connect(m_map, &MapWidget::toolbarChanged, this, &MainWindow::refresh);
    m_centre->addWidget(m_map);
    setCentralWidget(m_centre);

    for (int i = 0; i < 3; ++i) {
        m_status[size_t(i)] = new QLabel(this);
        m_status[size_t(i)]->setObjectName(QStringLiteral("panel%1").arg(i + 1));
        // The third panel, the file name, is at least 300 pixels wide and takes the spare width
        // (stretch 1); the other two are at least 160 wide.
        m_status[size_t(i)]->setMinimumWidth(i == 2 ? 300 : 160);
        statusBar()->addWidget(m_status[size_t(i)], i == 2 ? 1 : 0);
    }
    m_status[0]->setText(QStringLiteral("Pointer"));
    m_status[1]->setText(QStringLiteral("Lat/Lon"));
    m_status[2]->setText(QStringLiteral("Filename"));
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    // The filter lets eventFilter see presses on the bar and on each panel.
    statusBar()->installEventFilter(this);
    for (QLabel *l : m_status)
        l->installEventFilter(this);
}

void MainWindow::buildProblems()
{
    m_problems = new ProblemsPanel(*m_session, this);
    m_problems->setAllowedAreas(Qt::BottomDockWidgetArea | Qt::RightDockWidgetArea | Qt::LeftDockWidgetArea);
    addDockWidget(Qt::BottomDockWidgetArea, m_problems);
    m_problems->openSectionEditor = [this](const Problem &p) {
        // A problem in a macro line or in the Inclure section opens the includes editor; any other
        // problem opens the general editor.
        if (p.place == Problem::Place::MacroLine || (p.place == Problem::Place::Section && p.section == Section::Inclure))
            openSectionEditor(OpenIncludesEditor);
        else
            openSectionEditor(OpenGeneralEditor);
    };
    m_problemCount = new QPushButton(this);
    m_problemCount->setObjectName(QStringLiteral("ProblemCount"));
    m_problemCount->setFlat(true);
    statusBar()->addPermanentWidget(m_problemCount);
    // The count button shows whatever text the panel reports, and clicking it shows and raises the
    // panel.
    connect(m_problems, &ProblemsPanel::countChanged, m_problemCount, &QPushButton::setText);
    connect(m_problemCount, &QPushButton::clicked, this, [this] {
        m_problems->show();
        m_problems->raise();
    });
    m_problemCount->setText(m_problems->countText());
    m_problems->setFrench(m_prefs.Language == 1);
    // The session asks confirmBuild before it builds.
    m_session->confirmBuild = [this] { return confirmBuild(); };
    // Without a design there is nothing to list: the panel and the count make
    // room for the welcome texts, and come back with the next design unless
    // the panel was closed by hand.
    connect(m_session.get(), &DesignSession::stateChanged, this, [this] {
        const bool open = m_session->isOpen();
        m_problemCount->setVisible(open);
        if (!open && m_problems->isVisible()) {
            m_problems->hide();
            // The flag records that the panel was hidden here rather than closed by the user; only
            // then does it come back.
            m_problemsHiddenWhileClosed = true;
        } else if (open && m_problemsHiddenWhileClosed) {
            m_problems->show();
            m_problemsHiddenWhileClosed = false;
        }
    });
    // The same rule is applied once at start, because no stateChanged has fired yet.
    m_problemCount->setVisible(m_session->isOpen());
    if (!m_session->isOpen()) {
        m_problems->hide();
        m_problemsHiddenWhileClosed = true;
    }
}

bool MainWindow::confirmBuild()
{
    // Files may have come or gone since the list was made.
    m_problems->recheck();
    // Only errors count; with none, the build goes ahead without a question.
    const int errors = m_problems->tracker().errors();
    if (errors == 0)
        return true;
    m_problems->show();
    m_problems->raise();
    const bool french = m_prefs.Language == 1;
    Message question;
    question.icon = MessageIcon::Question;
    question.title = QuestionTitle();
    // Example: 3 errors give "The design has 3 errors (see the Problems list)…", and 1 gives "1
    // error". Language 1 gets the French text.
    question.text = french ? QStringLiteral("Le projet a %1 (voir la liste des problèmes). Générer la scène quand même ?")
                                 .arg(errors == 1 ? QStringLiteral("1 erreur") : QStringLiteral("%1 erreurs").arg(errors))
                           : QStringLiteral("The design has %1 (see the Problems list). Build the scenery anyway?")
                                 .arg(errors == 1 ? QStringLiteral("1 error") : QStringLiteral("%1 errors").arg(errors));
    // Any answer other than Yes cancels the build.
    return m_services.prompter.ask(question, Buttons::YesNo) == Answer::Yes;
}

// ---------------------------------------------------------------------------
// State

bool MainWindow::enabled(const ActionEntry &item) const
{
    const DesignSession &s = *m_session;
    const bool open = s.isOpen();
    const SceneryDocument &doc = m_session->document();
    MapView &map = m_session->map();
    // Apart from Always, CanUndo and CanRedo, and Later (which is never enabled), each rule needs
    // an open design.
    switch (item.rule) {
    case EnableRule::Always: return true;
    case EnableRule::Open: return open;
    case EnableRule::CopyBgl: return open && s.copyBglEnabled();
    case EnableRule::Distribution: return open && s.distributionEnabled();
    case EnableRule::Selection: return open && doc.selection.any;
    case EnableRule::SelectionEditable: return open && doc.selection.any && HasObjectEditor(doc.selection.kind);
    // Under this rule an item without a kind is never enabled.
    case EnableRule::KindHasObjects: return open && item.kind && doc.count(*item.kind) > 0;
    case EnableRule::CanUndo: return m_session->undoStack().canUndo();
    case EnableRule::CanRedo: return m_session->undoStack().canRedo();
    case EnableRule::MapCut: return open && map.menus().editCut;
    case EnableRule::MapCopy: return open && map.menus().editCopy;
    case EnableRule::MapPaste: return open && map.menus().editPaste;
    case EnableRule::MapButton:
        // A key with a map button follows that button's state; any other key under this rule only
        // needs an open design.
        if (const std::optional<ToolButton> b = mapButton(item.id))
            return open && map.toolbar()[*b];
        return open;
    case EnableRule::BackgroundMap: return open && m_session->backgroundMap().shown();
    case EnableRule::Later: return false;
    }
    // Reached only for a rule value outside the enumeration.
    return false;
}

void MainWindow::refresh()
{
    // A refresh started from inside a refresh, through a signal, is dropped; the outer one
    // finishes the work.
    if (m_refreshing)
        return;
    m_refreshing = true;
    // The map was driven from here: its scroll bars, pointer and signals follow.
    m_map->syncWithView();
    // Rows without an action are skipped.
    for (const ActionEntry &item : WindowActions())
        if (QAction *a = action(item.id))
            a->setEnabled(enabled(item));
    setWindowTitle(m_session->windowTitle());
    const bool open = m_session->isOpen();
    m_centre->setCurrentIndex(open ? 1 : 0);
    const bool backgroundShown = open && m_session->backgroundMap().shown();
    // The background caption is redone only when the open state or the shown state has changed
    // since it was last set. The map takes focus only when a design has just opened.
    if (open != m_wasOpen || backgroundShown != m_backgroundWasShown) {
        refreshBackgroundCaption();
        if (open && !m_wasOpen)
            m_map->setFocus();
        m_wasOpen = open;
    }
    refreshRecentFiles();
    refreshStatus();
    m_refreshing = false;
}

void MainWindow::refreshStatus()
{
    // With no design, the panels keep whatever they show.
    if (!m_session->isOpen())
        return;
    MapView &map = m_session->map();
    // The panels keep their first captions until the map has something to say.
    if (map.statusText(1).isEmpty() && map.statusText(2).isEmpty() && map.statusText(3).isEmpty()
        && m_status[0]->text() == QLatin1String("Pointer"))
        return;
    for (int i = 0; i < 3; ++i)
        m_status[size_t(i)]->setText(map.statusText(i + 1));
}

void MainWindow::refreshRecentFiles()
{
    bool any = false;
    for (int i = 0; i < 9; ++i) {
        const QString &path = m_prefs.RecentFile[size_t(i)];
        QAction *a = m_recent[size_t(i)];
        a->setVisible(!path.isEmpty());
        // Hidden slots still get their empty path as text and as data.
        a->setText(plainCaption(path));
        a->setData(path);
        any = any || !path.isEmpty();
    }
    m_recentSeparator->setVisible(any);
}

void MainWindow::refreshBackgroundCaption()
{
    // Shown means that the view names a picture file and a design is open; the flag is kept for
    // the comparison in refresh.
    const bool shown = !m_session->map().view.BitMapFile.isEmpty() && m_session->isOpen();
    m_backgroundWasShown = shown;
    // The load item's caption changes with the shown state, and the edit item is visible only
    // while a picture is shown.
    action(ActionId::FileLoadBackground)->setText(BackgroundMapItemText(m_prefs.Language, shown));
    action(ActionId::FileEditBackground)->setVisible(shown);
}

void MainWindow::applyLanguage(int code)
{
    // The session and the problems panel take every code; the actions, menus and pop-up captions
    // change only for a known language.
    m_session->setLanguage(code);
    if (m_problems)
        m_problems->setFrench(code == 1);
    if (!IsKnownLanguage(code))
        return;
    for (const ActionEntry &item : WindowActions()) {
        if (item.menu == MenuId::Language)
            action(item.id)->setChecked(languageOf(item.id) == code);
        if (!item.row)
            continue;
        // A row that the language leaves without a text keeps the caption shown before.
        if (const std::optional<QString> text = MainWindowText(*item.row, code))
            action(item.id)->setText(*text);
    }
    for (const MenuEntry &m : WindowMenus())
        if (m.row)
            if (const std::optional<QString> text = MainWindowText(*m.row, code))
                menu(m.id)->setTitle(*text);
    // Pop-up captions are stored rather than set, because the map asks for them through
    // popupCaption when it builds its menu.
    for (const auto &[command, row] : kPopupRows)
        if (const std::optional<QString> text = MainWindowText(row, code))
            m_popupCaptions[command] = *text;
}

bool MainWindow::mapPainted() const
{
    // True once the map widget has painted at least once while a design is open.
    return m_session->isOpen() && m_map->paintCount() > 0;
}

// ---------------------------------------------------------------------------
// Start-up, activation and shut-down

void MainWindow::startUp(const QString &commandLinePath)
{
    // This title lasts only until refresh writes the session's title.
    setWindowTitle(QStringLiteral("Veldrin for Windows ") + VersionText());
    // The saved language is put on the menus before the session starts up, and
    // refreshBackgroundCaption follows so that the background item's caption uses the same
    // language.
    applyLanguage(m_prefs.Language);
    refreshBackgroundCaption();
    m_session->startUp(commandLinePath);
    refresh();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Only gaining activation counts; losing it and every other change event end here after the
    // base handling.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    if (m_firstActivation) {
        m_firstActivation = false;
        const QScreen *screen = this->screen();
        // A null screen gives an invalid size, which skips the warning.
        const QSize size = screen ? screen->size() : QSize();
        // A window drawn off any screen (pictures, tests) has no display to warn about.
        const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
        // Example: a 1280 x 720 screen is warned about because its height is under 768; 1024 x 768
        // is not.
        if (!offscreen && size.isValid() && (size.width() < 1024 || size.height() < 768))
            tell(MessageIcon::Information, QuestionTitle() + QStringLiteral("DISPLAY RESOLUTION WARNING"),
                 QStringLiteral("Veldrin v2.60 works better at a minimum display size of 1024 x 768.  Your screen is "
                                "set to %1 x %2.  To change the display size, use the display settings of your "
                                "desktop.")
                     .arg(size.width())
                     .arg(size.height()));
    }
    if (m_prefs.FirstUseFlag) {
        // Cleared first, so that no later activation asks again.
        m_prefs.FirstUseFlag = false;
        // The cleared flag is written at once, before the dialog has run.
        m_session->writePreferences();
        // The dialog opens once the window is up, then the record is stored
        // whatever the dialog's answer.
        QTimer::singleShot(0, this, [this] {
            openPreferences();
            m_session->writePreferences();
        });
    }
    // Every activation refreshes, so the enabled states catch up with anything that changed while
    // the window was inactive.
    refresh();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The session decides; when it refuses, the close is ignored and the window stays open.
    if (!m_session->shutDown()) {
        event->ignore();
        return;
    }
    event->accept();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A press anywhere on the status bar or on a panel lets the map change what its panels show;
    // the event is then passed on to the base filter as usual.
    if (event->type() == QEvent::MouseButtonPress
        && (watched == statusBar() || std::find(m_status.begin(), m_status.end(), watched) != m_status.end())) {
        if (m_session->isOpen()) {
            m_session->map().statusBarClicked();
            refreshStatus();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::tell(MessageIcon icon, const QString &title, const QString &text)
{
    Tell(m_services.sink, icon, title, text);
}

// ---------------------------------------------------------------------------
// Commands

void MainWindow::run(ActionId id)
{
    DesignSession &s = *m_session;
    MapView &map = s.map();
    // Language items are recognised first, then object-list items by their kind, then help links
    // by their id range; everything else goes through the switch.
    const int language = languageOf(id);
    if (language >= 0) {
        applyLanguage(language);
        return;
    }
    if (const std::optional<ObjectKind> kind = ActionOf(id).kind) {
        showObjectList(*kind);
        return;
    }
    if (id >= ActionId::Link1 && id <= ActionId::Link10) {
        // Link1 to Link10 are consecutive ids, so the offset from Link1 indexes HelpLinks.
        openUrl(QUrl(QString::fromLatin1(HelpLinks()[size_t(int(id) - int(ActionId::Link1))].address)));
        return;
    }
    switch (ToolbarCommand(id)) {
    case ActionId::FileNew: s.newDesign(); break;
    case ActionId::FileOpen: s.openDesign(); break;
    case ActionId::FileSave: s.save(); break;
    case ActionId::FileSaveAs: s.saveAs(); break;
    case ActionId::FileClose: s.closeDesign(); break;
    case ActionId::FileImportSource: s.importSource(); break;
    case ActionId::FileImportBgl: s.importBgl(); break;
    case ActionId::FileGenerate: s.generateSource(); break;
    case ActionId::FileCompile: s.compile(); break;
    case ActionId::FileCopyBgl: s.copyBgl(); break;
    case ActionId::FileBuildAll: s.buildAll(); break;
    case ActionId::FileLaunch: s.launchSimulator(); break;
    case ActionId::FileLoadBackground:
        // The load item toggles: with a picture shown it hides it, and otherwise it opens the
        // dialog for a new picture.
        if (s.backgroundMap().shown())
            s.backgroundMap().hide();
        else
            openBackgroundMap(false);
        break;
    case ActionId::FileEditBackground:
    case ActionId::SecBitmap: openBackgroundMap(true); break;
    case ActionId::FilePrintSetup: printSetup(); break;
    case ActionId::FilePrint: print(); break;
    case ActionId::FileExit: close(); break;
    case ActionId::EditUndo: s.undo(); break;
    case ActionId::EditRedo: s.redo(); break;
    // Cut redraws at once; copy leaves the map as it is.
    case ActionId::EditCut: map.cutSelection(); map.redrawIfPending(); break;
    case ActionId::EditCopy: map.copySelection(); break;
    case ActionId::EditPaste: s.pasteAtReference(); break;
    case ActionId::SecSelected: map.openSelectedEditor(); break;
    case ActionId::SecGeneral: openSectionEditor(OpenGeneralEditor); break;
    case ActionId::SecIncludes: openSectionEditor(OpenIncludesEditor); break;
    case ActionId::SecExclusion: openSectionEditor(OpenExclusionEditor); break;
    case ActionId::EditPreferences:
    case ActionId::OptPreferences: openPreferences(); break;
    case ActionId::ViewSource: s.viewSource(); break;
    case ActionId::ViewLog: s.viewCompilationLog(); break;
    case ActionId::ViewDistribution: s.viewDistributionList(); break;
    case ActionId::ViewSceneryCfg: s.viewSceneryCfg(); break;
    case ActionId::ViewReadme: s.viewSimulatorReadme(); break;
    case ActionId::ToolBmp2000: startBmp2000(); break;
    case ActionId::ToolBglTest: startMervak(); break;
    case ActionId::ToolLinker: openBglLinker(); break;
    case ActionId::ToolTileCalc: openTileCalculator(); break;
    case ActionId::ToolTextureViewer: openTextureViewer(); break;
    case ActionId::ToolTextEditor: s.startTextEditor(); break;
    case ActionId::ToolCalculator: startCalculator(); break;
    case ActionId::ToolTorvexManual: openProgramFile(QStringLiteral("DOC/TORVEX/TvxDoc.doc"), true); break;
    case ActionId::ToolFreescManual: openProgramFile(QStringLiteral("freesc/index.html"), false); break;
    case ActionId::HelpContents:
    case ActionId::HelpContentsOld:
    case ActionId::HelpTutorial:
    case ActionId::HelpTroubleshooting:
    // These help items open their own topic; Search and How-to open topic 0.
    case ActionId::HelpHotKeys: showHelp(HelpTopicOf(id)); break;
    case ActionId::HelpSearch: showHelp(0); break;
    case ActionId::HelpHowTo: showHelp(0); break;
    case ActionId::HelpAbout:
    case ActionId::HelpAboutTorvex:
    case ActionId::HelpAboutFreesc: about(id); break;
    case ActionId::BtnZoomIn: map.zoomIn(); break;
    case ActionId::BtnZoomOut: map.zoomOut(); break;
    case ActionId::BtnCenter: map.centerView(); break;
    case ActionId::BtnMeasure: map.toggleMeasure(); break;
    // On the toolbar, the Undo and Redo keys rotate the selection counterclockwise and clockwise;
    // the Edit menu's undo and redo go to the session.
    case ActionId::BtnUndo: map.rotateSelection(false); break;
    case ActionId::BtnRedo: map.rotateSelection(true); break;
    case ActionId::BtnTaxi: map.toggleEdgeFlag(); break;
    case ActionId::BtnIns: map.insertPoint(); break;
    case ActionId::BtnF11: map.stepPoint(true); break;
    case ActionId::BtnF12: map.stepPoint(false); break;
    case ActionId::BtnHelp: {
        // The toolbar's Help pops up the Help menu under its button.
        QWidget *button = m_toolbar->widgetForAction(action(ActionId::BtnHelp));
        // The menu opens below the button's bottom-left corner, or at the pointer when the action
        // has no button widget.
        const QPoint at = button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos();
        menu(MenuId::Help)->popup(at);
        break;
    }
    default: break;
    }
    // Every command that reaches the switch, handled or not, ends with a refresh; the early
    // returns above skip it.
    refresh();
}

void MainWindow::showObjectList(ObjectKind kind)
{
    DesignSession &s = *m_session;
    // Nothing opens without a design or for a kind with no objects, which matches the
    // KindHasObjects rule.
    if (!s.isOpen() || s.document().count(kind) == 0)
        return;
    const int language = m_prefs.Language;
    ObjectListDialog dialog(kind, ObjectListLines(s.document(), kind, language), language,
                            s.document().selection.selected(kind), this);
    dialog.showHelp = [this](int topic) { showHelp(topic); };
    dialog.editButton()->setEnabled(HasObjectEditor(kind));
    // When objectListShown is set, it runs the dialog in place of exec; the result is read in the
    // same way afterwards.
    if (objectListShown)
        objectListShown(dialog);
    else
        dialog.exec();
    // A choice counts only when the dialog was not cancelled and the object number is positive;
    // Edit also opens the editor of the object just selected.
    if (dialog.action() != ObjectListDialog::Action::Cancelled && dialog.objectNumber() > 0) {
        s.selectFromList(kind, dialog.objectNumber());
        if (dialog.action() == ObjectListDialog::Action::Edit)
            s.map().openSelectedEditor();
    }
    // The scene is redrawn whatever the choice.
    s.map().redrawScene();
    refresh();
}

bool MainWindow::openObjectEditor(ObjectKind kind, int number)
{
    DesignSession &s = *m_session;
    const ObjectEditorOpener open = ObjectEditorOf(kind);
    // A kind without an editor keeps a new object's defaults.
    const bool confirmed = open ? open(dialogServices(), s, number, this) : s.document().selection.creating;
    // Focus goes back to the map whether or not the editor was confirmed.
    m_map->setFocus();
    return confirmed;
}

void MainWindow::openSectionEditor(bool (*open)(const DialogServices &, DesignSession &, QWidget *))
{
    DesignSession &s = *m_session;
    if (!s.isOpen())
        return;
    // Runs only with a design open; afterwards the map redraws if the editor left a redraw
    // pending.
    open(dialogServices(), s, this);
    s.map().redrawIfPending();
    m_map->setFocus();
}

void MainWindow::openBackgroundMap(bool onCurrent)
{
    DesignSession &s = *m_session;
    // Editing the current picture needs a picture shown; a new picture only needs an open design.
    if (!s.isOpen() || (onCurrent && !s.backgroundMap().shown()))
        return;
    BackgroundMapDialog dialog(dialogServices(), s.map().view, onCurrent, this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Only an accepted dialog changes the background.
    if (accepted)
        s.backgroundMap().apply(dialog.choice());
    m_map->setFocus();
}

void MainWindow::openPreferences()
{
    DesignSession &s = *m_session;
    // The dialog edits the session's current preferences; only an accepted result replaces
    // m_prefs.
    PreferencesDialog dialog(dialogServices(), s.currentPreferences(), this);
    if (preferencesShown)
        preferencesShown(dialog);
    else
        dialog.exec();
    if (dialog.result() != QDialog::Accepted)
        return;
    m_prefs = dialog.preferences();
    // Hidden kinds cannot stay selected.
    const Selection &selection = s.document().selection;
    // Example: turning roads off while a road is selected clears the whole selection, and so does
    // turning polygons off with a polygon selected; a selection of any other kind stays.
    if (s.isOpen()
        && ((!m_prefs.ShowRoads && selection.selected(ObjectKind::Rte) > 0)
            || (!m_prefs.ShowPolygons && selection.selected(ObjectKind::Pol) > 0)))
        s.map().clearSelection();
    // The session is told first, then the record is written, then the problems list is checked
    // again.
    s.preferencesChanged();
    s.writePreferences();
    // The folders and switches the check looks at may have changed.
    m_problems->recheck();
    refresh();
}

void MainWindow::showHelp(int topic)
{
    const QString page = HelpPagePath(m_prefs.Language, topic);
    // A missing page is reported instead of handing the browser a file that is not there.
    if (!QFileInfo(page).isFile()) {
        tell(MessageIcon::Information, ErrorTitle(),
             QStringLiteral("The help page %1 is not installed, so help cannot be shown.").arg(page));
        return;
    }
    // A topic opens at its heading; the contents at the top.
    QUrl url = QUrl::fromLocalFile(page);
    if (topic != help::Contents)
        url.setFragment(HelpAnchor(topic));
    openUrl(url);
}

DialogServices MainWindow::dialogServices()
{
    // Built afresh on each call, so a dialog gets the language current at that moment. The help
    // and texture callbacks capture this window, which must outlive the dialogs that use them.
    return DialogServices{.sink = m_services.sink,
                          .prompter = m_services.prompter,
                          .help = [this](int topic) { showHelp(topic); },
                          .language = m_prefs.Language,
                          .paths = &m_services.paths,
                          .chooseTexture = [this](QWidget *parent) {
                              // Each texture choice builds the services again, so it also sees the
                              // current language and the current simulator folder.
                              return ChooseTexture(m_prefs.FSDirectory, dialogServices(), parent);
                          }};
}

void MainWindow::openUrl(const QUrl &url)
{
    // A missing opener and a failed open give the same message.
    if (!m_services.openUrl || !m_services.openUrl(url))
        tell(MessageIcon::Information, ErrorTitle(),
             QStringLiteral("The page %1 could not be shown: no web browser could be started.")
                 .arg(url.toDisplayString()));
}

void MainWindow::startMervak()
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/mervak");
    // The program must be executable and sit next to the running program under exactly this name.
    if (!QFileInfo(program).isExecutable()) {
        tell(MessageIcon::Warning, ErrorTitle(), QStringLiteral("ERROR - Cannot find MERVAK.EXE in the Veldrin directory"));
        return;
    }
    m_session->startProgram(program);
}

void MainWindow::openBglLinker()
{
    // The scene is redrawn after the linker closes, whatever it did.
    MergeDialog dialog(m_prefs, m_session->runner(), m_services.work, dialogServices(), m_prefs.BGLDirectory, this);
    dialog.exec();
    m_session->map().redrawScene();
}

void MainWindow::openTileCalculator()
{
    DesignSession &s = *m_session;
    // Without a design, the calculator gets no document.
    TileCalculatorDialog dialog(dialogServices(), s.isOpen() ? &s.document() : nullptr, this);
    dialog.exec();
    s.map().redrawScene();
}

void MainWindow::openTextureViewer()
{
    // One viewer at a time: asked again, the open one comes to the front.
    if (!m_textureViewer) {
        auto *viewer = new TextureViewerDialog(TextureViewerDialog::Mode::Viewing, m_prefs.FSDirectory,
                                               dialogServices(), this);
        // Closing the viewer schedules its deletion.
        connect(viewer, &QDialog::finished, viewer, &QObject::deleteLater);
        m_textureViewer = viewer;
    }
    m_textureViewer->show();
    m_textureViewer->raise();
    m_textureViewer->activateWindow();
}

void MainWindow::startBmp2000()
{
    // The program folder is searched for the name without regard to case; an empty result means it
    // was not found.
    const QString program = FindFileNoCase(ProgramFolder(), QStringLiteral("BMP2000.exe"));
    if (program.isEmpty()) {
        tell(MessageIcon::Warning, ErrorTitle(), QStringLiteral("ERROR - Cannot find BMP2000.EXE in the Veldrin directory"));
        return;
    }
    m_session->startProgram(program, {}, true);
}

void MainWindow::startCalculator()
{
    static const char *const calculators[] = {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk",
                                              "mate-calc", "xcalc"};
    // The first of the listed calculators found on the search path is started; if none is found,
    // the message names them all.
    for (const char *name : calculators) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty()) {
            m_session->startProgram(program);
            return;
        }
    }
    tell(MessageIcon::Information, ErrorTitle(),
         QStringLiteral("No calculator was found on this system (looked for gnome-calculator, kcalc, galculator, "
                        "qalculate-gtk, mate-calc and xcalc)."));
}

void MainWindow::openProgramFile(const QString &relative, bool inEditor)
{
    QString path = ProgramFolder();
    // Each part of the relative path is matched without regard to case in the folder reached so
    // far. A part that is not found is appended as written, so the final check reports the path as
    // it was asked for. Example: a "doc" folder on disk matches the part "DOC".
    for (const QString &part : relative.split(QLatin1Char('/'))) {
        const QString found = FindFileNoCase(path, part);
        path = found.isEmpty() ? path + QLatin1Char('/') + part : found;
    }
    if (!QFileInfo(path).isFile()) {
        tell(MessageIcon::Information, ErrorTitle(), QStringLiteral("The file %1 doesn't exist.").arg(path));
        return;
    }
    // Files for the editor go to the session's text editor, and others go to the desktop's opener
    // as a local URL.
    if (inEditor)
        m_session->startTextEditor({path});
    else
        openUrl(QUrl::fromLocalFile(path));
}

void MainWindow::about(ActionId which)
{
    // Any id other than the two named ones opens the program's own box.
    ShowAboutBox(which == ActionId::HelpAboutTorvex   ? AboutBox::Torvex
                 : which == ActionId::HelpAboutFreesc ? AboutBox::FreeScScDis
                                                      : AboutBox::Veldrin,
                 this);
}

// ---------------------------------------------------------------------------
// Printing

void MainWindow::printSetup()
{
    // One high-resolution printer is made on first use and kept, so set-up choices carry over to
    // printing.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_services.printer.setupPrinter(*m_printer, this);
}

void MainWindow::print()
{
    if (!m_session->isOpen())
        return;
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!m_services.printer.choosePrinter(*m_printer, this))
        return;   // cancelled: nothing to say
    if (!printMap(*m_printer)) {
        // Names the output file when printing to one, and otherwise the printer.
        const QString where = m_printer->outputFileName().isEmpty() ? m_printer->printerName()
                                                                   : m_printer->outputFileName();
        tell(MessageIcon::Error, ErrorTitle(), QStringLiteral("The map could not be printed on %1.").arg(where));
    }
}

bool MainWindow::printMap(QPrinter &printer)
{
    const QImage &image = m_session->map().image();
    // A map with no image yet cannot be printed.
    if (image.isNull())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The map's image on one page from its top-left corner, as large as the
    // page allows without changing its shape.
    const QRect page = painter.viewport();
    QSize size = image.size();
    // Example: a 1000 x 500 image on a 4000 x 6000 page is scaled to 4000 x 2000 and drawn from
    // the page's top-left corner.
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), size), image);
    // The result of end() tells whether the page was finished.
    return painter.end();
}

} // namespace veldrin
