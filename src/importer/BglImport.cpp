#include "BglImport.h"

#include "TorvexImport.h"

#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"
#include "model/StopSignals.h"
#include "model/Version.h"
#include "settings/Language.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace veldrin {

namespace {

QString doesNotExist(const QString &name)
{
    return QStringLiteral("The file ") + name + QStringLiteral(" doesn't exist.");
}

// A BGL path that is there but is no regular file.
QString notAFile(const QFileInfo &info)
{
    const QString path = info.filePath();
    if (info.isDir())
        return QStringLiteral("The file ") + path + QStringLiteral(" is a folder, not a BGL file.");
    return QStringLiteral("The file ") + path
           + QStringLiteral(" is not a regular file (a FIFO, a device or a socket), so it cannot be imported.");
}

bool french(int language)
{
    return LanguageFromCode(language) == Language::French;
}

} // namespace

ProcessRequest DisassemblerRequest(const QString &disassemblerPath, const QString &bglPath,
                                   const QString &outputFolder)
{
    ProcessRequest request;
    request.program = disassemblerPath;
    request.addPath(bglPath);
    request.addPath(outputFolder);
    request.addArgument(QStringLiteral("/F"));
    return request;
}

QStringList DisassemblerArguments(const QString &bglPath, const QString &outputFolder)
{
    return DisassemblerRequest(QString(), bglPath, outputFolder).arguments;
}

BglImportResult ImportBgl(SceneryDocument &doc, ImportState &state, const QString &bglPath,
                          const BglImportSettings &settings, ProcessRunner &runner, MessageSink &sink,
                          Progress &progress)
{
    BglImportResult result;
    const QFileInfo bgl(bglPath);
    const QString name = bgl.fileName();

    CompleteDefaults(doc, sink);
    progress.setText(QStringLiteral("Loading BGL: ") + name);
    doc.general().set(rows::general::COMMENT1, 1, Cell(QStringLiteral("Import of BGL file: ") + name));
    doc.touch();

    if (!bgl.isFile()) {
        // exists() follows links: a link to nothing does not exist.
        Tell(sink, MessageIcon::Error, ErrorTitle(), bgl.exists() ? notAFile(bgl) : doesNotExist(bglPath), bglPath);
        return result;
    }

    // Told to stop while the disassembler runs: it is ended, the run says so
    // and the temporary folder goes before the program ends (the guard outlives
    // the folder).
    const StopSignalGuard stopGuard;
    // A folder of this import alone: nothing an earlier run left can mix in,
    // and it goes with everything in it when the import ends.
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/veldrin-bgltvm-XXXXXX"));
    if (!work.isValid()) {
        Tell(sink, MessageIcon::Error, ErrorTitle(), work.errorString());
        return result;
    }

    ProcessRequest request = DisassemblerRequest(settings.disassemblerPath, bgl.absoluteFilePath(), work.path());
    request.workingFolder = work.path();
    request.extraWaitMs = settings.pauseMs;
    request.timeoutMs = settings.timeLimitMs;
    const ProcessResult run = RunAndWaitReporting(runner, request, sink, &progress);
    if (!run.started()) {
        // "The file ... doesn't exist." for the missing file (the runner or the
        // disassembler), otherwise why it could not run.
        Tell(sink, MessageIcon::Error, ErrorTitle(), StartProblemText(run), run.problemFile);
        return result;
    }
    result.ran = true;
    const QString ending = ToolEndText(run, DisassemblerToolName(), french(settings.language));
    if (PendingStopSignal() != 0) {
        // Told to stop: nothing is read and no window waits for an answer; the
        // temporary folder goes, then the program ends.
        if (!ending.isEmpty())
            TellStopped(ending);
        return result;
    }
    if (run.end == ProcessEnd::Cancelled || run.end == ProcessEnd::TimedOut) {
        // What a stopped disassembler left may be cut short: nothing is read.
        const bool byUser = run.end == ProcessEnd::Cancelled;
        Tell(sink, byUser ? MessageIcon::Information : MessageIcon::Error, ErrorTitle(), ending, bglPath);
        return result;
    }

    const QStringList files = QDir(work.path())
                                  .entryList({QStringLiteral("*.tvm")}, QDir::Files | QDir::Hidden, QDir::Name);
    if (files.isEmpty()) {
        // A disassembler that died of a signal says so on a second line.
        Tell(sink, MessageIcon::Information, QString::fromLatin1(kBglImportFailedTitle),
             ending.isEmpty() ? QString::fromLatin1(kBglImportFailedText)
                              : QString::fromLatin1(kBglImportFailedText) + u'\n' + ending,
             bglPath);
        return result;
    }
    if (!ending.isEmpty()) {
        // Its sources are read, but they may be cut short.
        Tell(sink, MessageIcon::Warning, ErrorTitle(),
             ending + (french(settings.language)
                           ? QStringLiteral(" Les fichiers source qu'il a écrits sont lus, mais ils peuvent être "
                                            "incomplets.")
                           : QStringLiteral(" The source files it wrote are read, but they may be incomplete.")),
             bglPath);
    }

    for (const QString &file : files) {
        result.sources << file;
        if (!ImportTorvexSource(doc, state, QDir(work.path()).filePath(file), sink, progress))
            ++result.sourcesWithErrors;
    }
    // The sources go with the temporary folder: name the last one by its own name.
    doc.general().set(rows::general::COMMENT1, 1,
                      Cell(QStringLiteral("Import of TORVEX file: ") + files.last()));
    doc.touch();
    return result;
}

BglImportResult ImportBglAsNewDesign(SceneryDocument &doc, ImportState &state, const QString &bglPath,
                                     const BglImportSettings &settings, ProcessRunner &runner,
                                     MessageSink &sink, Progress &progress)
{
    ClearDocument(doc);
    CompleteDefaults(doc, sink);
    state.begin(ImportTarget::NewDesign);
    BglImportResult result = ImportBgl(doc, state, bglPath, settings, runner, sink, progress);
    doc.modified = true;
    return result;
}

QString BglImportDesignPath(const QString &bglPath)
{
    return QFileInfo(bglPath).absoluteDir().filePath(QStringLiteral("New.vdn"));
}

QString BglImportCaption(const QString &bglPath)
{
    return QStringLiteral("Imported ") + QFileInfo(bglPath).fileName();
}

} // namespace veldrin
