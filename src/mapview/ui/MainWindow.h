#pragma once

// The designer's main window: toolbar, map, status bar and menus built from the
// action table, every command handed to the design session.

#include "DialogKit.h"
#include "WindowActions.h"

#include "mapview/MapCommands.h"
#include "mapview/session/DesignSession.h"

#include <QMainWindow>
#include <QDialog>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPushButton;
class QPrinter;
class QStackedWidget;
class QToolBar;

namespace veldrin {

class MapWidget;
class ProblemsPanel;
class ObjectListDialog;
class PreferencesDialog;

// The printer dialogs, kept behind an interface so that tests never block.
class PrintChooser
{
public:
    virtual ~PrintChooser() = default;
    // The print dialog (it offers printing to a PDF file too); false when cancelled.
    virtual bool choosePrinter(QPrinter &printer, QWidget *parent) = 0;
    // The page set-up dialog.
    virtual void setupPrinter(QPrinter &printer, QWidget *parent) = 0;
};

// Everything the window asks, tells and starts through.
struct WindowServices
{
    MessageSink &sink;
    Prompter &prompter;
    PathChooser &paths;
    WorkWindows &work;
    PrintChooser &printer;
    // Shows a page in the desktop's browser; false when it could not.
    std::function<bool(const QUrl &)> openUrl;
    ProcessRunner *runner = nullptr;
};

// The help page of a topic (0: the contents) for a language: an HTML page in
// the help folder named after the language's help file.
QString HelpPagePath(int language, int topic);

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(Preferences &prefs, QSettings &store, const WindowServices &services, QWidget *parent = nullptr);
    ~MainWindow() override;

    DesignSession &session() { return *m_session; }
    MapWidget *mapWidget() const { return m_map; }
    QAction *action(ActionId id) const;
    QMenu *menu(MenuId id) const;
    QToolBar *toolbar() const { return m_toolbar; }
    QLabel *statusPanel(int panel) const;
    ProblemsPanel *problemsPanel() const { return m_problems; }
    QPushButton *problemCount() const { return m_problemCount; }
    // The recent-file items (nine, hidden when unused).
    QAction *recentAction(int index) const;

    // Opens the command line's design or the last one (AutoReloadFlag), and
    // titles the window in the stored language.
    void startUp(const QString &commandLinePath);
    // Runs a command as its menu item or toolbar button does.
    void run(ActionId id);
    void applyLanguage(int code);
    // Opens the help page of a topic (0: the contents) in the desktop's browser.
    void showHelp(int topic);
    // What the window's dialogs tell, ask and open through, in the current language.
    DialogServices dialogServices();
    // Prints the map on one page of the printer.
    bool printMap(QPrinter &printer);
    // The paint state of the map: a design is shown and painted at least once.
    bool mapPainted() const;
    // Runs an object list in place of its modal loop (tests); unset: exec().
    std::function<void(ObjectListDialog &)> objectListShown;
    // Runs the Preferences dialog in place of its modal loop (tests); unset: exec().
    std::function<void(PreferencesDialog &)> preferencesShown;
    // The Preferences dialog (Edit and Options menus, the first use): OK
    // stores the record and the map takes its switches and colours.
    void openPreferences();
    // The texture viewer of Tools > Texture Viewer while it is open, else null.
    QDialog *textureViewer() const { return m_textureViewer; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildCentre();
    void buildProblems();
    bool confirmBuild();
    void refresh();
    void refreshStatus();
    void refreshRecentFiles();
    void refreshBackgroundCaption();
    bool openObjectEditor(ObjectKind kind, int number);
    void openBackgroundMap(bool onCurrent);
    // A design-wide section's editor (Sections menu).
    void openSectionEditor(bool (*open)(const DialogServices &, DesignSession &, QWidget *));
    bool enabled(const ActionEntry &item) const;
    void showObjectList(ObjectKind kind);
    void openUrl(const QUrl &url);
    void startMervak();
    void openBglLinker();
    void openTileCalculator();
    void openTextureViewer();
    void startCalculator();
    void startBmp2000();
    void openProgramFile(const QString &relative, bool inEditor);
    void print();
    void printSetup();
    void about(ActionId which);
    void tell(MessageIcon icon, const QString &title, const QString &text);

    Preferences &m_prefs;
    WindowServices m_services;
    std::unique_ptr<DesignSession> m_session;
    std::map<ActionId, QAction *> m_actions;
    std::map<MenuId, QMenu *> m_menus;
    std::map<PopupCommand, QString> m_popupCaptions;   // as the languages chosen so far left them
    std::array<QAction *, 9> m_recent{};
    QAction *m_recentSeparator = nullptr;
    QActionGroup *m_languages = nullptr;
    QToolBar *m_toolbar = nullptr;
    QStackedWidget *m_centre = nullptr;
    MapWidget *m_map = nullptr;
    std::array<QLabel *, 3> m_status{};
    ProblemsPanel *m_problems = nullptr;
    QPushButton *m_problemCount = nullptr;
    bool m_problemsHiddenWhileClosed = false;   // shown again when a design opens
    std::unique_ptr<QPrinter> m_printer;
    bool m_firstActivation = true;
    bool m_wasOpen = false;
    bool m_backgroundWasShown = false;
    bool m_refreshing = false;
    // The texture viewer of the Tools menu while it is open (one at a time).
    QPointer<QDialog> m_textureViewer;
};

} // namespace veldrin
