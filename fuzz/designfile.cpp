// Reads arbitrary bytes as a design file, writes the design, reads and writes it
// again: nothing may crash, and the second file must equal the first (a design
// read from a file is written so that it reads back the same).

#include "designfile/DesignReader.h"
#include "designfile/DesignWriter.h"
#include "model/SceneryDocument.h"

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
    const QByteArray first = WriteDesignBytes(doc, QStringLiteral("f.vdn"), {});
    ReadDesignBytes(doc, first, design, options, sink);
    const QByteArray second = WriteDesignBytes(doc, QStringLiteral("f.vdn"), {});
    if (first != second) {
        std::fprintf(stderr, "the design does not read back the same:\n--- first\n%s\n--- second\n%s\n",
                     first.constData(), second.constData());
        __builtin_trap();
    }
    // Leaves the document as empty as it found it, so that no input seems to
    // keep memory (the leak check would run the input again).
    ClearDocument(doc);
    return 0;
}
