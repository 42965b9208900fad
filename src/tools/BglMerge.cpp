#include "BglMerge.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace veldrin {

namespace {

void tell(MessageSink &sink, MessageIcon icon, const QString &text, const QString &file = QString())
{
    Tell(sink, icon, QString::fromLatin1(kMergeTitle), text, file);
}

QString inFolder(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

// Moves an existing result file out of the way; returns where it went, or
// empty when there was none or it could not be moved.
QString setAside(const QString &path)
{
    if (!QFileInfo::exists(path))
        return {};
    for (int i = 0; i < 1000; ++i) {
        const QString aside = path + QStringLiteral(".old") + (i ? QString::number(i) : QString());
        if (QFileInfo::exists(aside))
            continue;
        return QFile::rename(path, aside) ? aside : QString();
    }
    return {};
}

struct Stamp
{
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    bool operator==(const Stamp &) const = default;
};

Stamp stampOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    return {true, info.size(), info.lastModified()};
}

} // namespace

std::optional<QString> MergeResultName(const QString &typed)
{
    const QString text = typed.trimmed();
    const qsizetype first = text.indexOf(u'.');
    QString stem;
    if (first < 0 || (first == 0 && text.count(u'.') == 1))
        stem = text;
    else
        stem = text.left(first);
    if (stem.isEmpty() || stem.contains(u'/') || stem.contains(u'\\') || stem.contains(u':'))
        return std::nullopt;
    return stem + QStringLiteral(".bgl");
}

ProcessRequest LinkerRequest(const QString &linkerPath, const std::array<QString, 3> &switches,
                             const QString &folder, const QString &resultName, const QStringList &files)
{
    ProcessRequest request;
    request.program = linkerPath;
    request.addArguments(SplitSwitches({switches[0], switches[1], switches[2]}));
    request.addPath(inFolder(folder, resultName));
    for (const QString &file : files)
        request.addPath(inFolder(folder, file));
    return request;
}

QStringList LinkerArguments(const std::array<QString, 3> &switches, const QString &folder,
                            const QString &resultName, const QStringList &files)
{
    return LinkerRequest(QString(), switches, folder, resultName, files).arguments;
}

MergeResult LinkBglFiles(const MergeRequest &request, ProcessRunner &runner, MessageSink &sink, Progress *progress)
{
    MergeResult result;
    if (request.files.size() < 2) {
        tell(sink, MessageIcon::Error, QString::fromLatin1(kTwoFilesText));
        result.status = MergeStatus::TooFewFiles;
        result.resultName = request.resultName;
        return result;
    }
    const std::optional<QString> name = MergeResultName(request.resultName);
    if (!name) {
        tell(sink, MessageIcon::Error, QString::fromLatin1(kInvalidNameText));
        result.status = MergeStatus::InvalidName;
        result.resultName = request.resultName;
        return result;
    }
    result.resultName = *name;
    // The linker would write over one of its own inputs.
    for (const QString &file : request.files) {
        if (file.compare(*name, Qt::CaseInsensitive) == 0) {
            tell(sink, MessageIcon::Error, QString::fromLatin1(kResultIsInputText));
            result.status = MergeStatus::InvalidName;
            return result;
        }
    }

    const QString folder = QDir(request.folder).absolutePath();
    result.resultPath = inFolder(folder, *name);
    const Stamp before = stampOf(result.resultPath);
    const QString aside = setAside(result.resultPath);

    ProcessRequest run = LinkerRequest(request.linkerPath, request.switches, folder, *name, request.files);
    run.workingFolder = folder;
    result.process = RunAndWaitReporting(runner, run, sink, progress);

    const Stamp after = stampOf(result.resultPath);
    // When the old file could not be set aside, a new one must differ from it.
    const bool fresh = after.exists && (!aside.isEmpty() || !before.exists || !(after == before));
    const bool ok = result.process.succeeded() && fresh;

    if (ok) {
        if (!aside.isEmpty())
            QFile::remove(aside);
    } else if (!aside.isEmpty()) {
        QFile::remove(result.resultPath);
        QFile::rename(aside, result.resultPath);
    } else if (!before.exists) {
        QFile::remove(result.resultPath);   // what a failed run left is no result
    }

    if (!result.process.started()) {
        tell(sink, MessageIcon::Error,
             QString::fromLatin1(kLinkerNotStartedText) + u' ' + StartProblemText(result.process),
             result.process.problemFile);
        result.status = MergeStatus::NotStarted;
        return result;
    }
    if (ok) {
        tell(sink, MessageIcon::Information, *name + QString::fromLatin1(kGenerationOkSuffix), result.resultPath);
        result.status = MergeStatus::Succeeded;
        return result;
    }
    QString reason;
    switch (result.process.end) {
    case ProcessEnd::Finished:
        reason = result.process.exitCode != 0
                     ? QStringLiteral("the linker ended with code %1.").arg(result.process.exitCode)
                     : QStringLiteral("the linker left no result file.");
        break;
    case ProcessEnd::Cancelled:
        reason = QStringLiteral("the linker was stopped.");
        break;
    default:
        reason = QStringLiteral("the linker stopped abnormally.");
        break;
    }
    tell(sink, MessageIcon::Error, *name + QString::fromLatin1(kGenerationFailedSuffix) + reason,
         result.resultPath);
    result.status = MergeStatus::Failed;
    return result;
}

} // namespace veldrin
