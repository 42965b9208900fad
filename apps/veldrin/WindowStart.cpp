/*
 * Starts the graphical program in two ways. RunWindow makes a QApplication and reads the
 * preferences. It requires the splash image and the texture header, connects the dialog, message
 * and printing services to a MainWindow and enters the event loop. RunScreenshotCommand instead
 * forces the offscreen platform and uses silent services and a scratch settings file. It opens the
 * optional design at the asked size and grabs the window into a PNG.
 */
#include "WindowStart.h"

#include "CliSupport.h"
#include "CmdRender.h"
#include "CommandLine.h"

#include "DesktopServices.h"
#include "DialogWork.h"
#include "MainWindow.h"
#include "QuietServices.h"
#include "SplashWindow.h"
#include "WidgetMessages.h"
#include "WindowGrab.h"

#include "editors/TextureHeader.h"
#include "mapview/session/AboutTexts.h"
#include "model/Version.h"
#include "settings/Preferences.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

namespace veldrin {

namespace {

// Reads the texture header the previews of raw textures need; false when the
// program's file is missing or short.
bool loadTextureHeader()
{
    const std::optional<QByteArray> header = ReadTextureHeader(TextureHeaderPath());
    if (!header)
        return false;
    SetTextureHeader(*header);
    return true;
}

} // namespace

int RunWindow(const QString &program, const QString &design)
{
    // QApplication needs argc and argv to stay valid while it lives, so both are locals of this
    // function. Only the program's name is passed, so Qt sees no user arguments.
    int argc = 1;
    QByteArray name = program.toLocal8Bit();
    char *argv[] = {name.data(), nullptr};
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veldrin"));

    std::unique_ptr<QSettings> store = OpenPreferencesStore();
    Preferences prefs = DefaultPreferences();
    ReadPreferences(*store, prefs);

    WidgetMessages messages;
    SplashWindow splash;
    QString error;
    int errorNumber = 0;
    // Without the splash image or the texture header the program shows an error and returns 1
    // before any main window is made.
    if (!splash.load(ProgramFolder() + QStringLiteral("/resource/start1.png"), &error, &errorNumber)) {
        Tell(messages, MessageIcon::Error, ErrorTitle(), SplashMissingText(errorNumber));
        return 1;
    }
    if (!loadTextureHeader()) {
        Tell(messages, MessageIcon::Error, ErrorTitle(), MissingTextureHeaderText());
        return 1;
    }
    // processEvents lets the splash paint before the main window is built.
    splash.showUntilADialog();
    QApplication::processEvents();

    FileDialogs paths;
    PrintDialogs printer;
    DialogWork work;
    MainWindow window(prefs, *store, WindowServices{messages, messages, paths, work, printer, OpenWithDesktop});
    // The window exists only now, so the services get it as their parent after it is built.
    messages.setParentWidget(&window);
    paths.setParentWidget(&window);
    work.setParentWidget(&window);
    // prefs and window are captured by reference, so these callbacks are valid only while the
    // locals of RunWindow live.
    work.language = [&prefs] { return prefs.Language; };
    printer.language = [&prefs] { return prefs.Language; };
    work.openInEditor = [&window](const QString &path) { window.session().startTextEditor({path}); };
    work.showHelp = [&window](int topic) { window.showHelp(topic); };

    window.showMaximized();
    // The design is taken whole, whatever characters its path holds.
    window.startUp(design);
    // The splash closes after 500 ms when a design was given or AutoReloadFlag is set, otherwise
    // after 1000 ms.
    QTimer::singleShot(!design.isEmpty() || prefs.AutoReloadFlag ? 500 : 1000, &splash, &QWidget::close);
    return app.exec();
}

int RunScreenshotCommand(const ParsedCommandLine &command)
{
    const QStringList &files = command.positionals;
    // One or two positionals: the output image first, then an optional design.
    if (files.isEmpty() || files.size() > 2) {
        QTextStream(stderr) << "usage: veldrin --screenshot OUT.png [DESIGN.vdn] [--size WIDTHxHEIGHT] [--language CODE]\n";
        return 2;
    }
    QSize size(1280, 960);
    if (command.has("--size")) {
        const std::optional<QSize> s = ParseRenderSize(command.value("--size"));
        if (!s) {
            QTextStream(stderr) << "veldrin: the size must be WIDTHxHEIGHT, each from 1 to 16384 pixels\n";
            return 2;
        }
        size = *s;
    }
    // -1 means --language was not given, so applyLanguage is never called. An accepted code is 0
    // to 5, and "6" or "x" exits with 2.
    int language = -1;
    if (command.has("--language")) {
        bool ok = false;
        language = command.value("--language").toInt(&ok);
        if (!ok || language < 0 || language > 5) {
            QTextStream(stderr) << "veldrin: the language is a code from 0 to 5\n";
            return 2;
        }
    }
    const QString out = files[0];
    const QString design = files.value(1);
    // Without a design nothing is read, so there is no input to compare the output with.
    if (!design.isEmpty() && RefuseOutputOnInput(out, design))
        return 1;

    // Set before the QApplication is made, because Qt picks its platform plugin when the
    // application is built; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    QByteArray name = command.program.toLocal8Bit();
    char *argv[] = {name.data(), nullptr};
    QApplication app(argc, argv);
    if (!loadTextureHeader()) {
        QTextStream(stderr) << "veldrin: " << MissingTextureHeaderText() << '\n';
        return 1;
    }

    // The user's preferences are read, never written: the picture changes nothing.
    Preferences prefs = UserPreferences();
    prefs.AutoReloadFlag = false;
    prefs.FirstUseFlag = false;
    prefs.AutoBackupFlag = false;   // no backup copy of the design either
    // The window's view settings go to an INI file in a temporary folder, which QTemporaryDir
    // removes when the command returns.
    QTemporaryDir scratch;
    QSettings store(scratch.filePath(QStringLiteral("view.ini")), QSettings::IniFormat);
    // Messages are named by the design, or by the output path when no design is given.
    StderrSink sink(design.isEmpty() ? out : design);
    QuietPrompter prompter;
    NoPaths paths;
    NoWork work;
    NoPrinter printer;
    MainWindow window(prefs, store, WindowServices{sink, prompter, paths, work, printer, {}});
    // The window cannot be made smaller than its layout allows; a picture of
    // another size than the one asked for would mislead.
    const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
    // For example, asking for 10x10 when the layout needs more fails with exit code 2 and names
    // the least size.
    if (size.width() < least.width() || size.height() < least.height()) {
        QTextStream(stderr) << "veldrin: the window is at least " << least.width() << 'x' << least.height()
                            << " pixels; --size " << size.width() << 'x' << size.height() << " is smaller\n";
        return 2;
    }
    window.resize(size);
    window.show();
    window.startUp(QString());
    if (language >= 0)
        window.applyLanguage(language);
    if (!design.isEmpty() && !window.session().openFromCommandLine(design))
        return 1;
    // Pending events are handled so that layout and resizing take effect before the size check and
    // the grab.
    QApplication::processEvents();
    // If the window did not end up at the asked size, no picture is written and the exit code is
    // 1.
    if (window.size() != size) {
        QTextStream(stderr) << "veldrin: the window could not be made " << size.width() << 'x' << size.height()
                            << " pixels\n";
        return 1;
    }
    QString error;
    if (!GrabWindowPng(&window, out, &error)) {
        QTextStream(stderr) << "Cannot write " << out << ": " << error << '\n';
        return 1;
    }
    QTextStream(stdout) << out << '\n';
    return 0;
}

} // namespace veldrin
