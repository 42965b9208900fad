// Opens the largest design (that of bench_design) in the real main window off
// screen and prints the wall time until the map is painted, beside the wall
// time of "veldrin --check" on the same file in the same run (goal: within 2
// times). Then makes 1,000 single-object edits and 100 deletions through the
// session and prints the memory the undo stack holds (goal: under 20 MB) and
// the time an undo and a redo of them all take.

#include "LargestDesign.h"

#include "MainWindow.h"
#include "QuietServices.h"
#include "MapWidget.h"

#include "designfile/DesignWriter.h"
#include "mapview/session/DesignSession.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

using namespace veldrin;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largest.vdn"));
    {
        SceneryDocument doc;
        FillLargestDesign(doc);
        NullMessageSink quiet;
        if (!SaveDesign(doc, DesignLocation::ofFile(path), {}, quiet)) {
            std::printf("could not write %s\n", qPrintable(path));
            return 1;
        }
    }

    Preferences prefs = DefaultPreferences();
    prefs.AutoBackupFlag = false;
    prefs.FirstUseFlag = false;
    QSettings store(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    NullMessageSink sink;
    FixedPrompter yes(Answer::Yes);   // deletions are confirmed
    NoPaths paths;
    NoWork work;
    NoPrinter printer;
    MainWindow window(prefs, store, WindowServices{sink, yes, paths, work, printer, {}});
    window.resize(1600, 1000);
    window.show();
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    window.session().openFromCommandLine(path);
    while (!window.mapPainted() && timer.elapsed() < 120000)
        QApplication::processEvents();
    const double open = double(timer.nsecsElapsed()) / 1e6;

    double check = -1;
    const QString veldrin = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("veldrin"));
    if (QFileInfo(veldrin).isExecutable()) {
        QProcess p;
        p.setProcessEnvironment([&] {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
            return env;
        }());
        QElapsedTimer t;
        t.start();
        p.start(veldrin, {QStringLiteral("--check"), path});
        p.waitForFinished(120000);
        check = double(t.nsecsElapsed()) / 1e6;
    }
    std::printf("wall time, one run each:\n");
    std::printf("open in the window to the first painted map: %8.1f ms\n", open);
    if (check > 0)
        std::printf("veldrin --check of the same file:            %8.1f ms   window %.2f x (goal 2)\n", check,
                    open / check);
    else
        std::printf("veldrin --check: no veldrin program beside this one\n");

    // 1,000 edits of single objects, each a step of its own, then 100 deletions.
    DesignSession &s = window.session();
    SceneryDocument &doc = s.document();
    QElapsedTimer edits;
    edits.start();
    int made = 0;
    for (ObjectKind kind : AllObjectKinds) {
        const int comment = RowOf(kind, u"COMMENT");
        for (int n = 1; n <= doc.count(kind) && made < 1000; ++n, ++made) {
            s.beginChange(ChangeScope::object(kind, n));
            doc.setCell(kind, n, comment, 1, Cell(QStringLiteral("Edited %1").arg(made)));
            s.endChange();
        }
    }
    const double editTime = double(edits.nsecsElapsed()) / 1e6;
    edits.restart();
    int deleted = 0;
    for (; deleted < 100; ++deleted) {
        const ObjectKind kind = deleted % 2 ? ObjectKind::P3d : ObjectKind::Pol;
        SelectObject(doc, kind, 1 + deleted);
        s.map().selectionChangedElsewhere();
        if (kind == ObjectKind::Pol) {
            // Polygons go whole through the session, 3D objects through the map's Delete.
            s.beginChange(ChangeScope::table(kind));
            doc.removeObject(kind, 1 + deleted);
            s.endChange();
        } else {
            s.map().deleteSelection();
        }
    }
    const double deleteTime = double(edits.nsecsElapsed()) / 1e6;
    const double megabytes = double(s.undoStack().memoryBytes()) / (1024.0 * 1024.0);
    edits.restart();
    while (s.undoStack().canUndo())
        s.undoStack().undo();
    const double undoTime = double(edits.nsecsElapsed()) / 1e6;
    edits.restart();
    while (s.undoStack().canRedo())
        s.undoStack().redo();
    const double redoTime = double(edits.nsecsElapsed()) / 1e6;

    std::printf("%d single-object edits: %8.1f ms; %d deletions: %8.1f ms\n", made, editTime, deleted, deleteTime);
    std::printf("undo stack: %d steps holding %.2f MB (goal under 20 MB)\n", s.undoStack().count(), megabytes);
    std::printf("undo all: %8.1f ms; redo all: %8.1f ms\n", undoTime, redoTime);
    return 0;
}
