#include "BglMerge.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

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

// Hands a progress the caller keeps to the run.
class BorrowedProgress final : public Progress
{
public:
    explicit BorrowedProgress(Progress &progress) : m_progress(progress) {}
    void setRange(int minimum, int maximum) override { m_progress.setRange(minimum, maximum); }
    void setValue(int value) override { m_progress.setValue(value); }
    void setText(const QString &text) override { m_progress.setText(text); }
    bool isCancelled() const override { return m_progress.isCancelled(); }

private:
    Progress &m_progress;
};

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString ReplaceResultQuestion(const QString &resultName)
{
    return QStringLiteral("The file %1 already exists. Replace it?").arg(resultName);
}

int CompareFileNames(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isAsciiDigit(a[i]) && isAsciiDigit(b[j])) {
            // Numbers by value: leading zeros aside, the longer run is larger,
            // and runs of one length compare digit by digit.
            while (i < a.size() && a[i] == u'0' && i + 1 < a.size() && isAsciiDigit(a[i + 1]))
                ++i;
            while (j < b.size() && b[j] == u'0' && j + 1 < b.size() && isAsciiDigit(b[j + 1]))
                ++j;
            const qsizetype startA = i;
            const qsizetype startB = j;
            while (i < a.size() && isAsciiDigit(a[i]))
                ++i;
            while (j < b.size() && isAsciiDigit(b[j]))
                ++j;
            if (i - startA != j - startB)
                return i - startA < j - startB ? -1 : 1;
            const int digits = QStringView(a).mid(startA, i - startA).compare(QStringView(b).mid(startB, j - startB));
            if (digits != 0)
                return digits;
            continue;
        }
        const QString ca = QString(a[i]).toCaseFolded();
        const QString cb = QString(b[j]).toCaseFolded();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return a.compare(b);
}

QStringList BglFilesIn(const QString &folder)
{
    QStringList names;
    if (folder.isEmpty())
        return names;
    // Not QDir's "*.bgl": on this system it would miss "X.BGL". System entries
    // (sockets, pipes, broken links) are left out by QDir::Files alone.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (entry.isFile() && name.size() > 4 && name.endsWith(QStringLiteral(".bgl"), Qt::CaseInsensitive))
            names << name;
    }
    std::sort(names.begin(), names.end(),
              [](const QString &x, const QString &y) { return CompareFileNames(x, y) < 0; });
    return names;
}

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
    FixedPrompter replace(Answer::Yes);
    MergeInteraction with{sink, replace, {}};
    if (progress)
        with.showProgress = [progress](const QString &) { return std::make_unique<BorrowedProgress>(*progress); };
    return LinkBglFiles(request, runner, with);
}

MergeResult LinkBglFiles(const MergeRequest &request, ProcessRunner &runner, const MergeInteraction &with)
{
    MessageSink &sink = with.sink;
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
    const QFileInfo existing(result.resultPath);
    if (existing.exists() || existing.isSymLink()) {
        // A folder (or anything else that is no file) of that name is never
        // moved aside for a result.
        if (!existing.isFile()) {
            tell(sink, MessageIcon::Error, QString::fromLatin1(kInvalidNameText));
            result.status = MergeStatus::InvalidName;
            return result;
        }
        Message question;
        question.icon = MessageIcon::Question;
        question.title = QString::fromLatin1(kMergeTitle);
        question.text = ReplaceResultQuestion(*name);
        question.file = result.resultPath;
        if (with.prompter.ask(question, Buttons::YesNo) != Answer::Yes) {
            result.status = MergeStatus::Declined;
            return result;
        }
    }

    const Stamp before = stampOf(result.resultPath);
    const QString aside = setAside(result.resultPath);

    ProcessRequest run = LinkerRequest(request.linkerPath, request.switches, folder, *name, request.files);
    run.workingFolder = folder;
    {
        std::unique_ptr<Progress> progress = with.showProgress ? with.showProgress(*name) : nullptr;
        result.process = RunAndWaitReporting(runner, run, sink, progress.get());
    }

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
    } else if (!before.exists || !(after == before)) {
        // What a failed run left is no result; an old file it wrote over is
        // gone either way.
        QFile::remove(result.resultPath);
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
    if (result.process.end == ProcessEnd::Cancelled) {
        tell(sink, MessageIcon::Information, *name + QString::fromLatin1(kGenerationCancelledSuffix),
             result.resultPath);
        result.status = MergeStatus::Cancelled;
        return result;
    }
    QString reason;
    switch (result.process.end) {
    case ProcessEnd::Finished:
        reason = result.process.exitCode != 0
                     ? QStringLiteral("the linker ended with code %1.").arg(result.process.exitCode)
                     : QStringLiteral("the linker left no result file.");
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
