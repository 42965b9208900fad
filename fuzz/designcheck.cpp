// Reads arbitrary bytes as a design file and checks the design: whatever a
// file holds, the check lists its problems without crashing, and the list kept
// change by change equals a whole check.

#include "designfile/DesignReader.h"
#include "editors/DesignCheck.h"
#include "model/DesignSnapshot.h"
#include "model/SceneryDocument.h"
#include "settings/Preferences.h"

#include <array>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace veldrin;
    static SceneryDocument doc;
    NullMessageSink sink;
    LoadOptions options;
    options.readMacroFiles = false;  // no file named by the input is opened
    const DesignLocation design{QStringLiteral("/nonexistent-veldrin-fuzz/f.vdn"), QStringLiteral("f.vdn"),
                                QStringLiteral("/nonexistent-veldrin-fuzz")};
    ReadDesignBytes(doc, QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), design, options,
                    sink);
    // No file is looked for: every look-up answers at once, and nothing is
    // remembered from one input to the next. Inputs of odd size are checked
    // with the French texts.
    static const std::array<CheckContext, 2> contexts = [] {
        CheckContext c = CheckContextFor(DefaultPreferences(), QStringLiteral("/nonexistent-veldrin-fuzz"));
        c.rules.fileExists = [](const QString &) { return false; };
        c.rules.fileFoundAnyCase = [](const QString &) { return false; };
        c.rules.textureFound = [](const QString &) { return false; };
        c.textureInstalled = [](const QString &) { return false; };
        CheckContext french = c;
        french.french = true;
        return std::array<CheckContext, 2>{c, french};
    }();
    const CheckContext &context = contexts[size % 2];
    const ProblemList whole = CheckDesign(doc, context);
    ProblemTracker tracker;
    tracker.reset(doc, context);
    if (doc.count(ObjectKind::Pol) > 0)
        tracker.update(doc, context, ChangeScope::object(ObjectKind::Pol, 1));
    if (tracker.problems() != whole) {
        std::fprintf(stderr, "the tracked problems differ from a whole check\n");
        __builtin_trap();
    }
    ClearDocument(doc);
    return 0;
}
