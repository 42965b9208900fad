#pragma once

// The open design and everything done to it from the main window, without any
// widget: new, open, recent files, save, close, exit and the question before a
// design is dropped; the single path through which the design changes (the
// map, the Edit commands, imports and the editors), with undo and redo; the
// build and import commands. What the user is asked or shown goes through the
// services handed in, so tests drive every path without a window.

#include "BackgroundMapControl.h"
#include "UndoStack.h"

#include "designfile/DesignLocation.h"
#include "designfile/DesignWriter.h"
#include "generator/BuildPipeline.h"
#include "generator/GenerationState.h"
#include "importer/ImportState.h"
#include "mapview/MapView.h"
#include "model/DesignSnapshot.h"
#include "model/Interaction.h"
#include "model/SceneryDocument.h"
#include "settings/Preferences.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class QSettings;

namespace veldrin {

class MissingMacroHandler;
class ProcessRunner;

// An open-file dialog's request. The filter has the form
// "Name (*.a)|*.a;*.b|All files (*.*)|*.*".
struct FileRequest
{
    QString title;
    QString filter;
    QString folder;
};

// Asks for files: to open, and (from SavePathChooser) the path a design is saved to.
class PathChooser : public SavePathChooser
{
public:
    virtual QString chooseOpenFile(const FileRequest &request) = 0;
    // A folder (the request's filter is unused); empty when cancelled.
    virtual QString chooseFolder(const FileRequest &request) = 0;
};

// The windows long work shows.
class WorkWindows
{
public:
    virtual ~WorkWindows() = default;
    // A progress display, shown until the returned object is destroyed.
    virtual std::unique_ptr<Progress> showProgress(const ProgressWindowTexts &texts) = 0;
    virtual BuildWindows *buildWindows() { return nullptr; }
    virtual MissingMacroHandler *missingMacro() { return nullptr; }
    virtual void showDistributionList(const QString &title, const std::array<QString, 2> &buttons,
                                      const QStringList &lines)
    {
        (void)title, (void)buttons, (void)lines;
    }
    // The busy pointer over the window while work runs.
    virtual void setBusy(bool busy) { (void)busy; }
};

struct SessionServices
{
    MessageSink &sink;
    Prompter &prompter;
    PathChooser &paths;
    WorkWindows &work;
    // Runs the outside programs; none: programs run through the runner command
    // of the preferences.
    ProcessRunner *runner = nullptr;
};

// The filters of the open-file dialogs.
inline constexpr char OpenDesignFilter[] = "Veldrin (*.vdn)|*.vdn|TORVEX (*.tvx)|*.tvx|All files (*.*)|*.*";
inline constexpr char ImportSourceFilter[] = "TORVEX (*.tvx)|*.tvx;*.tvm|All files (*.*)|*.*";
inline constexpr char ImportBglFilter[] = "BGL (*.bgl)|*.bgl|All files (*.*)|*.*";

// Puts a path first in the recent list: an entry already there moves up, the
// others move down one place and the ninth drops out. Paths are compared as
// they are (file names differ by letter case here).
void AddRecentFile(std::array<QString, 9> &recent, const QString &path);

// "<title> has been modified. Save ?"
QString AskSaveText(const QString &designTitle);

// "Error Loading VDN File: " + the reason: an unexpected failure while a
// design was read.
QString LoadFailureText(const QString &reason);

class DesignSession : public QObject
{
    Q_OBJECT

public:
    DesignSession(Preferences &prefs, QSettings &store, const SessionServices &services, QObject *parent = nullptr);
    ~DesignSession() override;

    SceneryDocument &document() { return m_doc; }
    const SceneryDocument &document() const { return m_doc; }
    MapView &map() { return *m_map; }
    BackgroundMapControl &backgroundMap() { return *m_background; }
    UndoStack &undoStack() { return m_undo; }
    Preferences &preferences() { return m_prefs; }
    const DesignLocation &location() const { return m_location; }
    GenerationState &generation() { return m_generation; }

    bool isOpen() const { return m_open; }
    bool isModified() const { return m_doc.modified; }
    QString windowTitle() const { return m_title; }
    // Copy BGL is enabled by an assembly run and disabled on opening and closing.
    bool copyBglEnabled() const { return m_copyBglEnabled; }
    bool distributionEnabled() const { return m_distributionEnabled; }

    // Opens the editor of an object; returns whether the user confirmed. Unset:
    // a just-created object is confirmed with its defaults.
    std::function<bool(ObjectKind, int)> editorOpener;
    // Asked before "Generate, Compile and Copy" builds; false leaves the
    // build. Unset: the build goes ahead.
    std::function<bool()> confirmBuild;

    // ---- start-up and shut-down
    // The command line's design, else (AutoReloadFlag) recent file 1.
    void startUp(const QString &commandLinePath);
    // Saves the view and the preferences, then asks about unsaved work. False
    // when the user chose Cancel: the window stays open.
    bool shutDown();

    // ---- documents
    Answer askSave();
    bool newDesign();
    bool openDesign();
    bool openRecent(int index);   // 0 to 8
    bool openFromCommandLine(const QString &path);
    SaveOutcome save();
    SaveOutcome saveAs();
    bool closeDesign();

    // ---- changes: every change of the design lies between these two
    void beginChange(const ChangeScope &scope, int mergeId = -1, const QString &text = QString());
    void endChange();
    void undo();
    void redo();
    // The selection moved to object n of a kind from an object list: the view
    // centres on it and stations are shown.
    void selectFromList(ObjectKind kind, int n);
    // Edit Paste: the clipboard object at the reference point.
    void pasteAtReference();

    // ---- imports, build and the outside programs
    // Runs the outside programs, through the runner command of the preferences.
    ProcessRunner &runner();
    bool importSource();
    bool importSourceFile(const QString &path);
    bool importBgl();
    bool generateSource();
    bool compile();
    bool copyBgl();
    bool buildAll();
    bool launchSimulator();
    bool viewSource();
    bool viewCompilationLog();
    bool viewSceneryCfg();
    bool viewSimulatorReadme();
    void viewDistributionList();
    bool startTextEditor(const QStringList &files = {});
    // Starts a program without waiting; false after the message.
    bool startProgram(const QString &program, const QStringList &arguments = {}, bool viaRunner = false);

    // ---- preferences
    void setLanguage(int code);
    // The preferences changed (their dialog): the map takes its switches and colours.
    void preferencesChanged();
    // The preferences with the display switches the map holds now (the grid,
    // scroll bars, read-outs and stations may change while the map is used).
    Preferences currentPreferences() const;
    bool writePreferences();

Q_SIGNALS:
    // The design changed: what was touched (ChangeArea::Everything after an
    // open, new, close, import, undo or redo of a wide change).
    void changed(const veldrin::ChangeScope &scope);
    // The open state, the title, the recent list or an enable state changed.
    void stateChanged();

private:
    void setOpen(bool open);
    void setTitle(const QString &title);
    // After a change or an undo step: the caption follows an edited scenery name.
    void followSceneryName();
    bool replaceWithFile(const DesignLocation &design, bool addRecentFirst, bool addRecentOnSuccess);
    void saveView();
    // True when the view's background picture no longer exists (it was forgotten).
    bool loadView();
    void forgetHistory(bool saved);
    void step(bool back);
    void syncModified();
    void afterDesignReplaced();
    void addRecent(const QString &path);
    // Where the open-file dialogs start.
    QString startFolder() const;
    SaveOptions saveOptions() const;
    SaveOutcome finishSave(const DesignLocation &before, SaveOutcome outcome);
    GenerationSettings generationSettings();
    BuildContext buildContext(Progress &progress);
    std::unique_ptr<Progress> progressFor(const QString &mode, const QString &name);
    bool runImport(const QString &path, ImportTarget target);
    QString chooseImport(const QString &title, const char *filter);
    void beginImportedDesign(const QString &path);
    void endImportedDesign();

    Preferences &m_prefs;
    QSettings &m_store;
    SessionServices m_services;
    SceneryDocument m_doc;
    std::unique_ptr<MapView> m_map;
    std::unique_ptr<BackgroundMapControl> m_background;
    UndoStack m_undo;
    DesignLocation m_location;
    GenerationState m_generation;
    ImportState m_import;
    std::unique_ptr<ProcessRunner> m_ownRunner;
    QString m_title;
    QString m_titleName;   // the scenery name the caption shows
    bool m_open = false;
    bool m_copyBglEnabled = false;
    bool m_distributionEnabled = false;

    // The change now open: its snapshot, merge id and text; nested begins count.
    struct OpenChange
    {
        std::unique_ptr<DesignSnapshot> snapshot;
        int mergeId = -1;
        QString text;
        int depth = 0;
    } m_change;
};

} // namespace veldrin
