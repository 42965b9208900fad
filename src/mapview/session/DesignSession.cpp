/*
 * Runs one design at a time: opening, saving, closing and importing it, recording its edits for
 * undo, storing its map view per design title in the settings, and driving source generation,
 * compilation and copying of the scenery. Edits are bracketed by beginChange/endChange: the
 * outermost begin snapshots the document, and the matching end pushes the delta onto the undo
 * stack. syncModified then sets the modified flag from whether the stack is clean. Replacing the
 * design goes through these steps in turn: ask to save, store the old view, set the new location,
 * read or clear the document, reset history, call setOpen, then afterDesignReplaced to notify
 * listeners. m_open gates saveView and most build commands.
 */
#include "DesignSession.h"

#include "designfile/DesignReader.h"
#include "generator/GenerateSource.h"
#include "importer/BglImport.h"
#include "importer/TorvexImport.h"
#include "mapview/SceneGeometry.h"
#include "model/FileAccess.h"
#include "model/ProcessRunner.h"
#include "model/Trash.h"
#include "model/Version.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSignalBlocker>

#include <cmath>

namespace veldrin {

// Moves path to the front of the nine-entry list. An entry already present is lifted out, and
// those above it shift down one. Otherwise every entry shifts and the ninth falls off. E.g. path
// at index 4: entries 0..3 move to 1..4, path lands at 0, and entries 5..8 stay put. An empty
// path, or one already first, changes nothing.
void AddRecentFile(std::array<QString, 9> &recent, const QString &path)
{
    if (path.isEmpty() || recent[0] == path)
        return;
    int at = int(recent.size()) - 1;   // not in the list: the last entry drops out
    for (int i = 1; i < int(recent.size()); ++i)
        if (recent[size_t(i)] == path) {
            at = i;
            break;
        }
    for (int i = at; i > 0; --i)
        recent[size_t(i)] = recent[size_t(i - 1)];
    recent[0] = path;
}

QString AskSaveText(const QString &designTitle)
{
    return designTitle + QStringLiteral(" has been modified. Save ?");
}

QString LoadFailureText(const QString &reason)
{
    return QStringLiteral("Error Loading VDN File: ") + reason;
}

namespace {

// One step of the undo stack: a delta of the design, taken back and made again
// through the session so that the map and the listeners follow.
class ChangeCommand final : public UndoCommand
{
public:
    // m_apply receives the delta with true for redo and false for undo. The session's lambda
    // applies it to the document.
    ChangeCommand(DesignDelta delta, int mergeId, std::function<void(const DesignDelta &, bool)> apply)
        : m_delta(std::move(delta)), m_mergeId(mergeId), m_apply(std::move(apply))
    {
    }
    void undo() override { m_apply(m_delta, false); }
    void redo() override { m_apply(m_delta, true); }
    int id() const override { return m_mergeId; }
    bool mergeWith(const UndoCommand &next) override
    {
        // This assumes next is a ChangeCommand; DesignDelta::merge decides whether the two become
        // one step.
        return m_delta.merge(static_cast<const ChangeCommand &>(next).m_delta);
    }
    std::size_t bytes() const override { return m_delta.bytes(); }

private:
    DesignDelta m_delta;
    int m_mergeId;
    std::function<void(const DesignDelta &, bool)> m_apply;
};

// Builds a Message for the prompter; file stays empty unless given.
Message box(MessageIcon icon, const QString &title, const QString &text, const QString &file = QString())
{
    Message m;
    m.icon = icon;
    m.title = title;
    m.text = text;
    m.file = file;
    return m;
}

} // namespace

DesignSession::DesignSession(Preferences &prefs, QSettings &store, const SessionServices &services, QObject *parent)
    : QObject(parent), m_prefs(prefs), m_store(store), m_services(services),
      m_location(DesignLocation::untitled(ProgramFolder()))
{
    // The map is built over m_doc and seeded with the preferences' display and view. Its hooks
    // route view storage, change bracketing and editor opening back into this session.
    m_map = std::make_unique<MapView>(m_doc, m_services.sink, m_services.prompter);
    m_map->display = MapDisplayOf(m_prefs);
    // Only the ViewState part of the preferences is copied into the map's view.
    static_cast<ViewState &>(m_map->view) = static_cast<const ViewState &>(m_prefs);
    m_map->saveViewState = [this] { saveView(); };
    m_map->loadViewState = [this] { loadView(); };
    // The background control gets saveView, so picture changes land in the stored view. Its
    // shownChanged is relayed as stateChanged.
    m_background = std::make_unique<BackgroundMapControl>(*m_map, m_services.sink, [this] { saveView(); });
    connect(m_background.get(), &BackgroundMapControl::shownChanged, this, &DesignSession::stateChanged);
    m_map->beginChange = [this](const ChangeScope &scope, int mergeId) { beginChange(scope, mergeId); };
    m_map->endChange = [this] { endChange(); };
    // While the map is creating an object, the editor's result decides whether the creation is
    // confirmed or cancelled. With no editorOpener set, a creation is confirmed. For an existing
    // object the result is ignored.
    m_map->openEditor = [this](ObjectKind kind, int n) {
        const bool creating = m_doc.selection.creating;
        const bool ok = editorOpener ? editorOpener(kind, n) : creating;
        if (creating) {
            if (ok)
                ConfirmCreation(m_doc);
            else
                CancelCreation(m_doc);
        }
    };
    // The session starts on an empty document that does not count as modified.
    ClearDocument(m_doc);
    m_doc.modified = false;
    m_title = QStringLiteral("Veldrin for Windows ") + VersionText();
}

DesignSession::~DesignSession() = default;

// ---------------------------------------------------------------------------
// State

void DesignSession::setOpen(bool open)
{
    m_open = open;
    // Each open or close turns Copy BGL off. Only a compile or build result turns it on again.
    m_copyBglEnabled = false;
    m_distributionEnabled = open;
    if (open) {
        {
            // The window hears of the new design once it is shown.
            const QSignalBlocker quiet(m_background.get());
            // The blocker keeps shownChanged from reaching the window here.
            m_background->forgetMissingFile();
        }
        m_map->graphMain();
    } else {
        m_map->hide();
        // The file name is cleared first, so forgetMissingFile takes its empty branch and drops
        // the kept picture.
        m_map->view.BitMapFile.clear();
        m_background->forgetMissingFile();
    }
}

void DesignSession::setTitle(const QString &title)
{
    m_title = title;
}

void DesignSession::followSceneryName()
{
    // The scene's NOM text in row 1 goes into the caption. An unchanged name, or a closed design,
    // leaves the title as it is.
    const QString name = m_doc.scene().text(rows::scene::NOM, 1);
    if (!m_open || name == m_titleName)
        return;
    m_titleName = name;
    setTitle(LoadedDesignCaption(m_location, name));
}

void DesignSession::syncModified()
{
    // The design counts as modified whenever the undo stack is away from its clean point, so
    // undoing back to the last save clears the flag.
    m_doc.modified = !m_undo.isClean();
}

void DesignSession::forgetHistory(bool saved)
{
    m_undo.clear();
    // An unsaved history is used after imports and untracked edits. It keeps the stack from
    // reporting clean, so the design stays modified with nothing to undo.
    if (!saved)
        m_undo.markUnsaved();
    syncModified();
}

void DesignSession::afterDesignReplaced()
{
    // Generation state belongs to the outgoing design. Resetting it clears sourcePath, so compile
    // and the viewers name the outputs again.
    m_generation = GenerationState();
    Q_EMIT changed(ChangeScope::everything());
    Q_EMIT stateChanged();
}

void DesignSession::saveView()
{
    // Only an open design has a view of its own to keep.
    if (!m_open || m_location.title.isEmpty())
        return;
    SaveViewState(m_store, m_location.title, m_map->view);
    m_store.sync();
}

bool DesignSession::loadView()
{
    if (m_location.title.isEmpty())
        return false;
    const MapSurface &s = m_map->surface();
    // The last two arguments are half the surface width and half its visible bottom, each minus
    // 10. E.g. an 800-wide surface gives 390.
    LoadViewState(m_store, m_location.title, m_map->view, s.width / 2 - 10, s.visibleBottom() / 2 - 10);
    // This is true when the loaded view named a picture file that no longer exists; the caller
    // then stores the cleared view.
    return m_background->forgetMissingFile();
}

void DesignSession::addRecent(const QString &path)
{
    AddRecentFile(m_prefs.RecentFile, path);
    Q_EMIT stateChanged();
}

std::unique_ptr<Progress> DesignSession::progressFor(const QString &mode, const QString &name)
{
    return m_services.work.showProgress(ProgressTexts(mode, name, m_prefs.Language));
}

// ---------------------------------------------------------------------------
// Start-up and shut-down

void DesignSession::startUp(const QString &commandLinePath)
{
    // A path on the command line takes precedence over auto-reloading the most recent design.
    if (!commandLinePath.isEmpty())
        openFromCommandLine(commandLinePath);
    else if (m_prefs.AutoReloadFlag && !m_prefs.RecentFile[0].isEmpty())
        openRecent(0);
    Q_EMIT stateChanged();
}

bool DesignSession::shutDown()
{
    // The view is stored before the save question, so a cancelled shut-down has still kept it.
    saveView();
    if (askSave() == Answer::Cancel)
        return false;
    writePreferences();
    return true;
}

Preferences DesignSession::currentPreferences() const
{
    // The display switches as the map holds them now (the map changes some).
    Preferences p = m_prefs;
    const ViewState &v = m_map->view;
    p.ShowGrid = v.ShowGrid;
    p.GridSpace = v.GridSpace;
    p.ShowScrollBars = v.ShowScrollBars;
    p.ShowLatLong = v.ShowLatLong;
    p.PanArrowFlag = v.PanArrowFlag;
    p.ShowNav = m_map->display.showNav;
    return p;
}

bool DesignSession::writePreferences()
{
    // The display switches live in the view; the preferences keep them.
    m_prefs = currentPreferences();
    // Both the write result and the store's status after sync decide success, so an error that
    // only shows while flushing is also reported.
    const bool ok = WritePreferences(m_store, m_prefs);
    m_store.sync();
    if (!ok || m_store.status() != QSettings::NoError) {
        Tell(m_services.sink, MessageIcon::Warning, ErrorTitle(),
             QStringLiteral("The preferences could not be written to %1.").arg(m_store.fileName()));
        return false;
    }
    return true;
}

void DesignSession::setLanguage(int code)
{
    m_prefs.Language = code;
    // The map keeps its own copy of the language, so both are set.
    m_map->display.language = code;
    writePreferences();
    if (m_open)
        m_map->redrawScene();
}

void DesignSession::preferencesChanged()
{
    // This is the reverse of currentPreferences: the preference switches overwrite the view's.
    m_map->display = MapDisplayOf(m_prefs);
    ViewState &v = m_map->view;
    v.ShowGrid = m_prefs.ShowGrid;
    v.GridSpace = m_prefs.GridSpace;
    v.ShowScrollBars = m_prefs.ShowScrollBars;
    v.ShowLatLong = m_prefs.ShowLatLong;
    v.PanArrowFlag = m_prefs.PanArrowFlag;
    if (m_open)
        m_map->redrawScene();
    Q_EMIT stateChanged();
}

// ---------------------------------------------------------------------------
// Documents

Answer DesignSession::askSave()
{
    // An unmodified design answers No without asking, and callers go ahead.
    if (!m_doc.modified)
        return Answer::No;
    const Answer a = m_services.prompter.ask(
        box(MessageIcon::Warning, QuestionTitle(), AskSaveText(m_location.title)), Buttons::YesNoCancel);
    if (a == Answer::Yes)
        // A save that was cancelled or failed keeps the design: nothing is dropped.
        return save() == SaveOutcome::Saved ? Answer::Yes : Answer::Cancel;
    // Any answer other than Yes or No counts as Cancel.
    return a == Answer::No ? Answer::No : Answer::Cancel;
}

bool DesignSession::newDesign()
{
    if (askSave() == Answer::Cancel)
        return false;
    // The view is stored while m_location still names the outgoing design.
    saveView();
    m_services.work.setBusy(true);
    m_location = DesignLocation::untitled(ProgramFolder());
    // A new design starts with no background picture. The name is cleared before setOpen, so
    // forgetMissingFile drops the kept picture.
    m_map->view.BitMapFile.clear();
    setTitle(VersionText() + QStringLiteral(" - ") + m_location.path);
    ClearDocument(m_doc);
    forgetHistory(true);
    setOpen(true);
    m_services.work.setBusy(false);
    afterDesignReplaced();
    return true;
}

QString DesignSession::startFolder() const
{
    // The open design's folder, else that of the last design opened, else the
    // user's home: never the program's own (read-only once installed) folder.
    if (m_open && !m_location.isUntitled())
        return m_location.folder;
    // Recent entries are tried in order. The first whose folder still exists wins, so entries in
    // deleted folders are skipped.
    for (const QString &recent : m_prefs.RecentFile) {
        if (recent.isEmpty())
            continue;
        const QFileInfo folder(QFileInfo(recent).absolutePath());
        if (folder.isDir())
            return folder.absoluteFilePath();
    }
    return QDir::homePath();
}

bool DesignSession::openDesign()
{
    if (askSave() == Answer::Cancel)
        return false;
    FileRequest request{QStringLiteral("Open"), QString::fromLatin1(OpenDesignFilter), startFolder()};
    const QString path = m_services.paths.chooseOpenFile(request);
    if (path.isEmpty())
        return false;
    // The suffix is lowercased, so upper-case extensions are also routed to the import.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("tvx") || suffix == QLatin1String("tvm"))
        // A source is imported, never read as a design (and never saved over).
        return importSourceFile(path);
    // A path picked in the dialog goes to the front of the recent list before the read, even if
    // the read then fails.
    return replaceWithFile(DesignLocation::ofFile(path), true, false);
}

bool DesignSession::openRecent(int index)
{
    // Out-of-range indexes and empty slots are refused before the save question is asked.
    if (index < 0 || index >= int(m_prefs.RecentFile.size()) || m_prefs.RecentFile[size_t(index)].isEmpty())
        return false;
    if (askSave() == Answer::Cancel)
        return false;
    // A recent design moves to the front only after it loads, so one that fails keeps its place.
    return replaceWithFile(DesignLocation::ofFile(m_prefs.RecentFile[size_t(index)]), false, true);
}

bool DesignSession::openFromCommandLine(const QString &path)
{
    if (path.isEmpty())
        return false;
    return replaceWithFile(DesignLocation::ofFile(path), true, false);
}

bool DesignSession::replaceWithFile(const DesignLocation &design, bool addRecentFirst, bool addRecentOnSuccess)
{
    // After this call, m_location names the incoming design, and later saveView calls key on its
    // title.
    saveView();
    m_services.work.setBusy(true);
    m_location = design;
    if (addRecentFirst)
        addRecent(design.path);
    setTitle(DesignCaption(design));
    // The name is cleared so that the previous design's picture is neither drawn nor stored under
    // the new title.
    m_map->view.BitMapFile.clear();

    LoadOptions options = LoadOptionsFrom(m_prefs);
    options.missingMacro = m_services.work.missingMacro();
    options.moveToTrash = [](const QString &path) { return MoveFileToTrash(path); };
    std::unique_ptr<Progress> progress = progressFor(QStringLiteral("load"), design.title);
    options.progress = progress.get();
    LoadResult result;
    QString failure;
    // Whatever goes wrong while the design is read (memory exhausted by a
    // hostile file, an unexpected fault) ends this load, not the program.
    try {
        // Any exception from the read becomes a failure text, handled below together with an
        // unsuccessful result.
        result = ChargerFileVdn(m_doc, design, options, m_services.sink);
    } catch (const std::bad_alloc &) {
        failure = QStringLiteral("not enough memory to read the design");
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
        failure = QStringLiteral("unexpected error");
    }
    // The progress window closes before any error box appears.
    progress.reset();
    m_services.work.setBusy(false);
    if (!failure.isEmpty()) {
        // A load that threw counts as failed, whatever the partial result held.
        result = LoadResult();
        Tell(m_services.sink, MessageIcon::Information, ErrorTitle(), LoadFailureText(failure));
    }

    m_open = false;   // no view of its own is kept for a design that did not load
    if (result.success) {
        m_titleName = m_doc.scene().text(rows::scene::NOM, 1);
        setTitle(LoadedDesignCaption(design, m_titleName));
        if (addRecentOnSuccess)
            addRecent(design.path);
        forgetHistory(true);
        // The design's own view (zoom, position, background map) comes back;
        // a background picture that is gone is forgotten in the stored view too.
        const bool pictureGone = loadView();
        // setOpen runs after loadView, so its forgetMissingFile sees the loaded file name. The
        // save that follows writes the cleared name back; it needs m_open to be true.
        setOpen(true);
        if (pictureGone)
            saveView();
    } else {
        // What was read stays out of reach: saving half a design over its file
        // would lose the rest.
        ClearDocument(m_doc);
        forgetHistory(true);
        setOpen(false);
        setTitle(VersionText());
    }
    afterDesignReplaced();
    return result.success;
}

SaveOptions DesignSession::saveOptions() const
{
    SaveOptions options;
    options.fsVersion = m_prefs.FSVersion;
    return options;
}

SaveOutcome DesignSession::save()
{
    // An untitled design always goes through Save As; a titled one is written to its own location.
    return m_location.isUntitled() ? saveAs() : finishSave(m_location, SaveCommand(m_doc, m_location, m_services.paths, saveOptions(), m_services.sink));
}

SaveOutcome DesignSession::saveAs()
{
    // SaveDesignAs may change m_location, so the earlier location is kept for finishSave to
    // restore on failure.
    const DesignLocation before = m_location;
    return finishSave(before, SaveDesignAs(m_doc, m_location, m_services.paths, saveOptions(), m_services.sink));
}

SaveOutcome DesignSession::finishSave(const DesignLocation &before, SaveOutcome outcome)
{
    if (outcome == SaveOutcome::Failed) {
        // Nothing was written: the design keeps the file it had (or none).
        m_location = before;
    } else if (outcome == SaveOutcome::Saved) {
        // Only a completed save marks the undo stack clean. Any other outcome leaves history as it
        // was but still emits stateChanged.
        m_undo.setClean();
        syncModified();
        // A save to a new path retitles the window and puts that path first among the recent
        // files.
        if (m_location.path != before.path) {
            setTitle(DesignCaption(m_location));
            addRecent(m_location.path);
        }
    }
    Q_EMIT stateChanged();
    return outcome;
}

bool DesignSession::closeDesign()
{
    if (askSave() == Answer::Cancel)
        return false;
    // This runs before setOpen(false) and the location reset, while saveView still has an open
    // design and its title.
    saveView();
    setTitle(VersionText());
    ClearDocument(m_doc);
    forgetHistory(true);
    setOpen(false);
    m_location = DesignLocation::untitled(ProgramFolder());
    afterDesignReplaced();
    return true;
}

// ---------------------------------------------------------------------------
// Changes

void DesignSession::beginChange(const ChangeScope &scope, int mergeId, const QString &text)
{
    // Nested begins only count depth. Going from 0 to 1 takes the snapshot, scope, merge id and
    // text; at deeper levels the arguments are ignored, and the inner edits join the outer step.
    if (m_change.depth++ > 0)
        return;
    m_change.snapshot = std::make_unique<DesignSnapshot>(m_doc, scope);
    m_change.mergeId = mergeId;
    m_change.text = text;
}

void DesignSession::endChange()
{
    // An end with no matching begin is ignored. Only the end that brings depth back to 0 records
    // anything.
    if (m_change.depth == 0 || --m_change.depth > 0)
        return;
    std::unique_ptr<DesignSnapshot> snapshot = std::move(m_change.snapshot);
    DesignDelta delta = snapshot->deltaTo(m_doc);
    const ChangeScope scope = snapshot->scope();
    if (delta.unrecorded()) {
        // Changed in a way the snapshot could not follow: it cannot be taken
        // back, and no older step may be undone over it either.
        forgetHistory(false);
    } else if (!delta.isEmpty()) {
        // The command captures this and applies the delta straight to m_doc. Redraws and
        // notifications after undo or redo come from step.
        auto command = std::make_unique<ChangeCommand>(std::move(delta), m_change.mergeId,
                                                       [this](const DesignDelta &d, bool forward) {
                                                           if (forward)
                                                               d.redo(m_doc);
                                                           else
                                                               d.undo(m_doc);
                                                       });
        // The delta already reflects the document's current state when it is pushed.
        command->text = m_change.text;
        m_undo.pushApplied(std::move(command));
        syncModified();
    } else {
        // A change that altered nothing records no step and notifies no one.
        syncModified();
        return;
    }
    // Only changes outside a single object are checked for a new scenery name.
    if (scope.area != ChangeArea::Object)
        followSceneryName();
    Q_EMIT changed(scope);
    Q_EMIT stateChanged();
}

void DesignSession::undo()
{
    step(true);
}

void DesignSession::redo()
{
    step(false);
}

void DesignSession::step(bool back)
{
    // Undo and redo are refused while a change is open, because the snapshot taken at its begin
    // would no longer match the document.
    if ((back ? !m_undo.canUndo() : !m_undo.canRedo()) || m_change.depth > 0)
        return;
    if (back)
        m_undo.undo();
    else
        m_undo.redo();
    syncModified();
    followSceneryName();
    // The step may have removed or restored the selected object, so the map refreshes its
    // selection.
    m_map->selectionChangedElsewhere();
    m_map->redrawScene();
    Q_EMIT changed(ChangeScope::everything());
    Q_EMIT stateChanged();
}

void DesignSession::selectFromList(ObjectKind kind, int n)
{
    // Nothing happens unless a design is open and the object exists.
    if (!m_open || !m_doc.object(kind, n))
        return;
    ClearSelection(m_doc);
    SelectObject(m_doc, kind, n);
    QPointF at = ObjectPosition(m_doc, kind, n);
    // Objects with points are centred on their first point (points count from 1); the others are
    // centred on their position.
    if (HasPoints(kind) && m_doc.pointCount(kind, n) > 0) {
        const LocalPoint p = m_doc.point(kind, n, 1);
        at = QPointF(p.x, p.y);
    }
    ViewState &v = m_map->view;
    // A zero zoom leaves the view where it is. Otherwise the current point is derived from the
    // object's position, e.g. OriginX 400 and x 1000 at zoom 5 give CurrentX 400 - 200 = 200.
    if (v.ZoomFactor != 0) {
        v.CurrentX = int(std::lround(v.OriginX - at.x() / v.ZoomFactor));
        v.CurrentY = int(std::lround(v.OriginY + at.y() / v.ZoomFactor));
    }
    // Selecting one of these kinds turns on the navigation display.
    if (kind == ObjectKind::Ati || kind == ObjectKind::Vor || kind == ObjectKind::Ndb)
        m_map->display.showNav = true;
    m_map->selectionChangedElsewhere();
    m_map->redrawScene();
    Q_EMIT stateChanged();
}

void DesignSession::pasteAtReference()
{
    if (!m_open || !m_doc.clipboard.full)
        return;
    // The paste is bracketed as one undo step named Paste and scoped to the clipboard's table.
    beginChange(ChangeScope::table(m_doc.clipboard.kind), -1, QStringLiteral("Paste"));
    const int pasted = PasteObject(m_doc, 0, 0, m_services.sink);
    endChange();
    // The map is redrawn only when something was pasted.
    if (pasted > 0) {
        m_map->selectionChangedElsewhere();
        m_map->redrawScene();
    }
}

// ---------------------------------------------------------------------------
// Imports

QString DesignSession::chooseImport(const QString &title, const char *filter)
{
    // Returns an empty path when the save question is cancelled or the file dialog is closed
    // without a choice.
    if (askSave() == Answer::Cancel)
        return QString();
    return m_services.paths.chooseOpenFile({title, QString::fromLatin1(filter), startFolder()});
}

void DesignSession::beginImportedDesign(const QString &path)
{
    // An untitled design in the imported file's folder, titled after the file.
    saveView();
    // The design is untitled but sits in the imported file's folder, so later saves and outputs
    // default beside that file.
    m_location = {QStringLiteral("New"), QStringLiteral("New.vdn"), QFileInfo(path).absolutePath()};
    m_map->view.BitMapFile.clear();
    setTitle(BglImportCaption(path));
}

void DesignSession::endImportedDesign()
{
    // A new, unsaved design: what was read stays, even after an error.
    forgetHistory(false);
    setOpen(true);
    afterDesignReplaced();
}

bool DesignSession::importSource()
{
    const QString path = chooseImport(QStringLiteral("Import Source Code File"), ImportSourceFilter);
    return !path.isEmpty() && importSourceFile(path);
}

bool DesignSession::importSourceFile(const QString &path)
{
    // Merging needs a design to merge into.
    const ImportTarget target = m_open ? AskImportTarget(m_services.prompter) : ImportTarget::NewDesign;
    return runImport(path, target);
}

bool DesignSession::runImport(const QString &path, ImportTarget target)
{
    const QString name = QFileInfo(path).fileName();
    // A new design replaces the document outright. A merge into the open design is bracketed as
    // one Import undo step.
    if (target == ImportTarget::NewDesign) {
        beginImportedDesign(path);
    } else {
        beginChange(ChangeScope::everything(), -1, QStringLiteral("Import"));
    }
    m_services.work.setBusy(true);
    ImportOutcome outcome;
    {
        std::unique_ptr<Progress> progress = m_services.work.showProgress({QStringLiteral("Loading TORVEX: ") + name, QString(), true});
        // The progress window is destroyed at the end of this block, before the busy state is
        // turned off.
        outcome = RunSourceImport(m_doc, m_import, path, target, m_services.sink, *progress);
    }
    m_services.work.setBusy(false);
    // The bracket or the new-design setup is finished whatever the outcome, so a failed import
    // still leaves the change depth balanced.
    if (target == ImportTarget::NewDesign) {
        endImportedDesign();
    } else {
        endChange();
        m_map->redrawScene();
    }
    return outcome == ImportOutcome::Completed;
}

bool DesignSession::importBgl()
{
    const QString path = chooseImport(QStringLiteral("Import BGL File"), ImportBglFilter);
    if (path.isEmpty())
        return false;
    const QString name = QFileInfo(path).fileName();
    // A BGL import always starts a new design and never merges into the open one.
    beginImportedDesign(path);
    BglImportSettings settings;
    settings.disassemblerPath = m_prefs.DISASSEMBLERDirectory;
    settings.timeLimitMs = ToolTimeLimitMs(m_prefs);
    settings.language = m_prefs.Language;
    m_services.work.setBusy(true);
    BglImportResult result;
    {
        ProgressWindowTexts texts = ProgressTexts(QString(), name, m_prefs.Language);
        texts.upper = QStringLiteral("Loading BGL: ") + name;
        std::unique_ptr<Progress> progress = m_services.work.showProgress(texts);
        result = ImportBglAsNewDesign(m_doc, m_import, path, settings, runner(), m_services.sink, *progress);
    }
    m_services.work.setBusy(false);
    endImportedDesign();
    return result.ok();
}

// ---------------------------------------------------------------------------
// Build

ProcessRunner &DesignSession::runner()
{
    // An injected runner takes precedence. Otherwise each call builds a new QProcessRunner from
    // the current RunnerCommand, replacing the previous one.
    if (m_services.runner)
        return *m_services.runner;
    // The runner command may have changed in the preferences since the last run.
    m_ownRunner = std::make_unique<QProcessRunner>(m_prefs.RunnerCommand);
    return *m_ownRunner;
}

BuildContext DesignSession::buildContext(Progress &progress)
{
    BuildContext ctx(m_prefs, runner(), m_services.sink, m_services.prompter, progress);
    ctx.windows = m_services.work.buildWindows();
    ctx.moveToTrash = [](const QString &path) { return MoveFileToTrash(path); };
    return ctx;
}

GenerationSettings DesignSession::generationSettings()
{
    GenerationSettings settings = GenerationSettingsFrom(m_prefs, m_location.folder, m_location.title);
    // saveDesign reports true only for a completed save; a cancelled or failed save stops the
    // generation that called it.
    settings.saveDesign = [this] {
        const SaveOutcome outcome = save();
        // Save As may have moved the design: the outputs follow it.
        return outcome == SaveOutcome::Saved;
    };
    return settings;
}

bool DesignSession::generateSource()
{
    if (!m_open)
        return false;
    // Generation and compile set quietBuild; copy and launch clear it.
    m_generation.quietBuild = true;
    GenerationSettings settings = generationSettings();
    // With autoSave set, the design is saved first. The settings are then rebuilt from a possibly
    // moved location, and autoSave is turned off so the generator does not save again.
    if (settings.autoSave && !settings.saveDesign())
        return false;
    settings = generationSettings();
    settings.autoSave = false;
    NameOutputs(m_doc, settings, m_generation);
    std::unique_ptr<Progress> progress = progressFor(QStringLiteral("gen"), m_generation.sourceName);
    const bool ok = GenerateSourceFile(m_doc, m_generation, settings, m_services.sink, *progress);
    Q_EMIT stateChanged();
    return ok;
}

bool DesignSession::compile()
{
    if (!m_open)
        return false;
    m_generation.quietBuild = true;
    // Outputs are named only when none have been named since the design was replaced.
    if (m_generation.sourcePath.isEmpty())
        NameOutputs(m_doc, generationSettings(), m_generation);
    std::unique_ptr<Progress> progress = progressFor(QStringLiteral("comp"), m_generation.bglName);
    BuildContext ctx = buildContext(*progress);
    m_services.work.setBusy(true);
    const CompileResult result = CompileScenery(m_generation, ctx);
    m_services.work.setBusy(false);
    progress.reset();
    // Each optional changes its enable flag only when set; an unset one keeps the earlier state.
    if (result.copyBglEnabled)
        m_copyBglEnabled = *result.copyBglEnabled;
    if (result.distributionListEnabled)
        m_distributionEnabled = *result.distributionListEnabled;
    m_map->redrawIfPending();
    Q_EMIT stateChanged();
    return result.ok();
}

bool DesignSession::copyBgl()
{
    if (!m_open)
        return false;
    m_generation.quietBuild = false;
    NullProgress progress;
    BuildContext ctx = buildContext(progress);
    m_services.work.setBusy(true);
    // The layer is read before the copy so a change made during registration can be detected. The
    // copy is bracketed as one sections step that can be undone.
    const int layerBefore = m_doc.fs2000.layer;
    beginChange(ChangeScope::sections(), -1, QStringLiteral("Scenery layer"));
    const CopyResult result = CopySceneryToSim(m_doc, m_generation, m_location.title, ctx);
    endChange();
    m_services.work.setBusy(false);
    if (m_doc.fs2000.layer != layerBefore && !m_location.isUntitled())
        // The registration took a new layer: the design keeps it for next time.
        save();
    Q_EMIT stateChanged();
    return result.allInstalled();
}

bool DesignSession::buildAll()
{
    if (!m_open)
        return false;
    // confirmBuild, when set, can stop the build before anything is saved or written.
    if (confirmBuild && !confirmBuild())
        return false;
    GenerationSettings settings = generationSettings();
    if (settings.autoSave && !settings.saveDesign())
        return false;
    settings = generationSettings();
    settings.autoSave = false;
    NameOutputs(m_doc, settings, m_generation);
    std::unique_ptr<Progress> progress = progressFor(QStringLiteral("gen"), m_generation.sourceName);
    BuildContext ctx = buildContext(*progress);
    m_services.work.setBusy(true);
    const int layerBefore = m_doc.fs2000.layer;
    beginChange(ChangeScope::sections(), -1, QStringLiteral("Scenery layer"));
    const BuildOutcome outcome = GenerateCompileAndCopy(m_doc, m_generation, settings, ctx);
    endChange();
    m_services.work.setBusy(false);
    progress.reset();
    if (outcome.compile.copyBglEnabled)
        m_copyBglEnabled = *outcome.compile.copyBglEnabled;
    if (outcome.compile.distributionListEnabled)
        m_distributionEnabled = *outcome.compile.distributionListEnabled;
    // As in copyBgl, a titled design is saved again when the build changed its layer. Untitled
    // designs are skipped, so no Save As dialog opens after the build.
    if (m_doc.fs2000.layer != layerBefore && !m_location.isUntitled())
        save();
    m_map->redrawIfPending();
    Q_EMIT stateChanged();
    return outcome.ok();
}

bool DesignSession::launchSimulator()
{
    m_generation.quietBuild = false;
    NullProgress progress;
    BuildContext ctx = buildContext(progress);
    return LaunchSimulator(ctx);
}

bool DesignSession::viewSource()
{
    if (!m_open)
        return false;
    // With no source named yet, the outputs are named first and a progress window is shown.
    // Otherwise a NullProgress is used.
    if (m_generation.sourcePath.isEmpty()) {
        GenerationSettings settings = generationSettings();
        settings.autoSave = false;
        NameOutputs(m_doc, settings, m_generation);
        std::unique_ptr<Progress> shown = progressFor(QStringLiteral("gen"), m_generation.sourceName);
        BuildContext genCtx = buildContext(*shown);
        return ViewSourceCode(m_doc, m_generation, settings, genCtx);
    }
    NullProgress progress;
    BuildContext ctx = buildContext(progress);
    return ViewSourceCode(m_doc, m_generation, generationSettings(), ctx);
}

bool DesignSession::viewCompilationLog()
{
    NullProgress progress;
    BuildContext ctx = buildContext(progress);
    // Outputs are named here only for an open design that has none yet.
    if (m_generation.sourcePath.isEmpty() && m_open)
        NameOutputs(m_doc, generationSettings(), m_generation);
    return ViewCompilationLog(m_generation, ctx);
}

bool DesignSession::viewSceneryCfg()
{
    NullProgress progress;
    BuildContext ctx = buildContext(progress);
    return ViewSceneryCfg(ctx);
}

bool DesignSession::viewSimulatorReadme()
{
    NullProgress progress;
    BuildContext ctx = buildContext(progress);
    return ViewSimulatorReadme(ctx);
}

void DesignSession::viewDistributionList()
{
    if (!m_open)
        return;
    const int language = m_prefs.Language;
    m_services.work.showDistributionList(DistributionListTitle(language), DistributionListButtons(language),
                                         DistributionList(m_doc, m_location.title, m_prefs));
}

bool DesignSession::startTextEditor(const QStringList &files)
{
    NullProgress progress;
    BuildContext ctx = buildContext(progress);
    return StartTextEditor(ctx, files);
}

bool DesignSession::startProgram(const QString &program, const QStringList &arguments, bool viaRunner)
{
    ProcessRequest request;
    request.program = program;
    request.arguments = arguments;
    request.throughRunner = viaRunner;
    const ProcessResult result = runner().StartDetached(request);
    // Only NotStarted is reported. The warning carries the program as its file.
    if (result.end == ProcessEnd::NotStarted) {
        Tell(m_services.sink, MessageIcon::Warning, ErrorTitle(), StartProblemText(result), program);
        return false;
    }
    return true;
}

} // namespace veldrin
