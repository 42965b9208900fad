#pragma once

// Merging BGL files of one folder into one with the outside linker.

#include "model/Interaction.h"
#include "model/ProcessRunner.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace veldrin {

inline constexpr char kMergeTitle[] = "Veldrin";
inline constexpr char kTwoFilesText[] = "Two BGL files must be selected at least.";
inline constexpr char kInvalidNameText[] = "Invalid file name";
inline constexpr char kResultIsInputText[] = "The result file cannot be one of the files to be linked.";
inline constexpr char kLinkerNotStartedText[] =
    "Torvlink general error : check for correct Drive Path to TORVLINK in the Options.";
inline constexpr char kGenerationOkSuffix[] = " generation OK.";
inline constexpr char kGenerationFailedSuffix[] = " generation failed: ";
inline constexpr char kGenerationCancelledSuffix[] = " generation cancelled: the linker was stopped and nothing was written.";

// "The file X already exists. Replace it?"
QString ReplaceResultQuestion(const QString &resultName);

// The BGL files of a folder as the file list shows them: the regular,
// non-hidden files whose name ends in ".bgl" in any letter case, in the order
// of CompareFileNames. Empty when the folder cannot be read.
QStringList BglFilesIn(const QString &folder);
// The order in which a person looks for file names: letter case ignored and
// runs of digits compared by value ("a2.bgl" before "a10.bgl"); names that
// differ only there are then ordered by their exact text, so no two differ in
// order. Below 0, 0 or above 0 as for a comparison.
int CompareFileNames(const QString &a, const QString &b);

// The result name of a typed name: the text up to its first "." (the whole
// text when it has no "." or its only "." is its first character) + ".bgl".
// None when that text is empty or names a folder ("/", "\" or ":").
std::optional<QString> MergeResultName(const QString &typed);

struct MergeRequest
{
    QString folder;                  // the folder of the files
    QStringList files;               // the selected file names, in list order
    QString resultName;              // as typed
    QString linkerPath;              // the LINKERDirectory preference
    std::array<QString, 3> switches; // TorvlinkSwitch1 to 3
};

// The linker's arguments: the switches (each split into words; empty ones add
// nothing), the result path, then every selected file's path.
QStringList LinkerArguments(const std::array<QString, 3> &switches, const QString &folder,
                            const QString &resultName, const QStringList &files);
// The linker's request with those arguments, the result and the inputs marked
// as paths.
ProcessRequest LinkerRequest(const QString &linkerPath, const std::array<QString, 3> &switches,
                             const QString &folder, const QString &resultName, const QStringList &files);

enum class MergeStatus {
    TooFewFiles,   // fewer than two files: nothing ran
    InvalidName,   // the result name is empty, names a folder or an input: nothing ran
    Declined,      // an older result file is there and the user kept it: nothing ran
    NotStarted,    // the linker could not be started
    Failed,        // it ran but failed, crashed or left no result file
    Cancelled,     // the user stopped it; nothing it wrote is kept
    Succeeded,     // it ended with code 0 and the result file is there
};

struct MergeResult
{
    MergeStatus status = MergeStatus::NotStarted;
    QString resultName;              // shown in the name field afterwards
    QString resultPath;
    ProcessResult process;
    bool focusResultName() const
    {
        return status == MergeStatus::TooFewFiles || status == MergeStatus::InvalidName
               || status == MergeStatus::Declined;
    }
};

// What a run of the linker tells, asks and shows.
struct MergeInteraction
{
    MessageSink &sink;
    // Asked (Yes/No) before an older result file that is not one of the inputs
    // is replaced.
    Prompter &prompter;
    // Shows the progress of the run until the returned object is destroyed,
    // which is before the outcome is told; its cancel stops the linker. Called
    // only once the checks passed and the linker is about to start. Unset: none.
    std::function<std::unique_ptr<Progress>(const QString &resultName)> showProgress;
};

// "&Link": checks the choice, asks before an older result file is replaced,
// runs the linker and tells the user the outcome. A result file of the same
// name is set aside while the linker runs and put back when the linker fails
// or is cancelled, so that an old file never passes for a new one and a
// partial result never stays.
MergeResult LinkBglFiles(const MergeRequest &request, ProcessRunner &runner, const MergeInteraction &with);
// The same for a caller that has settled the replacement already: an older
// result file is replaced without a question.
MergeResult LinkBglFiles(const MergeRequest &request, ProcessRunner &runner, MessageSink &sink,
                         Progress *progress = nullptr);

} // namespace veldrin
