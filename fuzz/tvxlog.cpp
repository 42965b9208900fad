// libFuzzer target: reading the assembler's status from arbitrary log bytes
// ("tvxerror.log"), as the compile step does after a run, and the texts of the
// compile result window made from it.
//
// Checked: a log gives no last field exactly when it holds only blanks and
// line ends; a field never spans a line end and is a piece of the log's text.

#include "generator/BuildPipeline.h"
#include "generator/GenerationState.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace veldrin;
    const QByteArray log(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QString> field = LastLogField(log);

    const QString text = QString::fromLatin1(log);
    const char *fault = nullptr;
    if (field.has_value() == text.trimmed().isEmpty())
        fault = field ? "a log of blanks gave a field" : "a log with text gave no field";
    else if (field && (field->contains(u'\n') || field->contains(u'\r')))
        fault = "the field spans a line end";
    else if (field && !text.contains(*field))
        fault = "the field is not a piece of the log";
    if (fault) {
        std::fprintf(stderr, "tvxlog: %s\n--- log\n%s\n--- field\n%s\n", fault, log.constData(),
                     field ? field->toLatin1().constData() : "(none)");
        std::abort();
    }

    GenerationState state;
    state.bglName = QStringLiteral("fuzz.bgl");
    state.sourcePath = QStringLiteral("/nonexistent-veldrin-fuzz/fuzz.tvx");
    state.buildStatusText = field ? BuildStatusOf(*field) : QString();
    for (int language : {0, 1})
        CompileResultWindowTexts(state, QStringLiteral("/nonexistent-veldrin-fuzz/tvxerror.log"), language);
    return 0;
}
