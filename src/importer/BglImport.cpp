#include "BglImport.h"

#include "TorvexImport.h"

#include "model/PropertyRows.h"
#include "model/SceneryDocument.h"
#include "model/Version.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace veldrin {

namespace {

QString doesNotExist(const QString &name)
{
    return QStringLiteral("The file ") + name + QStringLiteral(" doesn't exist.");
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
        Tell(sink, MessageIcon::Error, ErrorTitle(), doesNotExist(bglPath), bglPath);
        return result;
    }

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
    const ProcessResult run = RunAndWaitReporting(runner, request, sink, &progress);
    if (!run.started()) {
        // "The file ... doesn't exist." for the missing file (the runner or the
        // disassembler), otherwise why it could not run.
        Tell(sink, MessageIcon::Error, ErrorTitle(), StartProblemText(run), run.problemFile);
        return result;
    }
    result.ran = true;

    const QStringList files = QDir(work.path())
                                  .entryList({QStringLiteral("*.tvm")}, QDir::Files | QDir::Hidden, QDir::Name);
    if (files.isEmpty()) {
        Tell(sink, MessageIcon::Information, QString::fromLatin1(kBglImportFailedTitle),
             QString::fromLatin1(kBglImportFailedText), bglPath);
        return result;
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
