#pragma once

// The design check: every problem of a design at once, before anything is
// built. It gathers
// - what each editor's OK would refuse (so that designs edited by hand or
//   imported are checked like edited ones);
// - every object the generator would leave out or write changed, decided by
//   the generator's own functions;
// - what the build would trip over and is known before it: files that are
//   missing or that the source cannot name, mountains that do not match;
// - what is probably not meant: objects outside the scenery's area or its
//   synthetic blocks, texts the source cannot carry, navaids sharing an
//   identifier and a frequency, runways of one ID lying over each other, a
//   runway ID that does not match its heading, polygons and roads with too
//   few points to enclose or draw anything.
//
// The texts the check words itself follow the context's language (English or
// French); the refusals and the generator's decisions it lists keep the texts
// the editors and the source writers give them.

#include "EditorRules.h"

#include "model/ObjectKind.h"
#include "model/Problem.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace veldrin {

struct ChangeScope;
struct Preferences;
class SceneryDocument;

struct CheckContext
{
    RuleContext rules;        // the editors' rules; its file and texture tests are cached
    QString programFolder;    // holds API/ with the catalogue's macro files
    // Whether a texture the design uses is installed where the build looks
    // for it (the scenery's and the simulator's texture folders); unset: all are.
    std::function<bool(const QString &name)> textureInstalled = {};
    std::function<void()> forget = {};   // forgets the cached look-ups
    bool french = false;      // the check's own texts in French (the window's language)
};

// The context for a design in `designFolder` with the preferences' folders
// and switches. File and texture look-ups are remembered until ForgetFiles.
// Its texts are English; a window sets `french` for its language.
CheckContext CheckContextFor(const Preferences &prefs, const QString &designFolder);
// Forgets what the look-ups of a context remembered (files may have come or gone).
void ForgetFiles(CheckContext &context);

// The problems of one object.
void CheckObject(const SceneryDocument &doc, ObjectKind kind, int number, const CheckContext &context,
                 ProblemList &out);
// The problems of the design-wide sections, the macro lines and the design's folders.
void CheckSections(const SceneryDocument &doc, const CheckContext &context, ProblemList &out);
// The problems between objects: mountains, navaids, runways.
void CheckAcross(const SceneryDocument &doc, const CheckContext &context, ProblemList &out);

// Every problem of the design, sorted: the design, its sections and macro
// lines, then the objects in the order of their kinds and numbers.
ProblemList CheckDesign(const SceneryDocument &doc, const CheckContext &context);

// Sorts problems as CheckDesign does (stable within one subject).
void SortProblems(ProblemList &problems);

// "pol 3", "GENERAL", "INCLURE 2", "design": what a problem is about, as the
// command line and the problems list name it.
QString ProblemSubject(const Problem &problem);
// "error" or "warning".
QString SeverityWord(Severity severity);

// What the sections decide for every object's check (the reference point,
// the scenery's area, the synthetic blocks), made once per check.
struct CheckFrame;

// The problems of a design kept up to date change by change: only what a
// change can affect is checked again. What the sections alone decide (their
// refusals and texts, the frame the objects are placed in) is checked again
// only when the sections change.
class ProblemTracker
{
public:
    // Checks the whole design.
    void reset(const SceneryDocument &doc, const CheckContext &context);
    // Checks again what a change of the design can have changed.
    void update(const SceneryDocument &doc, const CheckContext &context, const ChangeScope &scope);

    // Every problem, sorted as CheckDesign sorts them.
    ProblemList problems() const;
    int errors() const { return m_errors; }
    int warnings() const { return m_warnings; }

private:
    void checkKind(const SceneryDocument &doc, const CheckContext &context, ObjectKind kind);
    void checkShared(const SceneryDocument &doc, const CheckContext &context);
    void count();

    std::shared_ptr<const CheckFrame> m_frame;
    std::array<std::vector<ProblemList>, ObjectKindCount> m_objects;  // by kind, object number - 1
    ProblemList m_sectionsAlone;   // what the sections decide by themselves
    ProblemList m_sections;        // what they decide with the objects (circuit, textures, folders)
    ProblemList m_across;
    int m_errors = 0;
    int m_warnings = 0;
};

} // namespace veldrin
