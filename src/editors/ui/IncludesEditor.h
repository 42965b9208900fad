#pragma once

// The includes editor: the TORVEX source file and the macro files (with their
// parameters) that the generated source takes in. Every one of the design's
// macro lines is shown, in a scrolled list.

#include "EditorDialog.h"
#include "SectionEditors.h"

#include <array>

class QLineEdit;

namespace veldrin {

class IncludesEditor final : public EditorDialog
{
    Q_OBJECT

public:
    IncludesEditor(const DialogServices &services, EditCopy working, const SectionContext &context, Commit commit,
                   QWidget *parent = nullptr);

    static QString captionFor(bool french);
    // A file name as it is stored: every blank removed.
    static QString storedName(const QString &typed);
    // "<name> : this file is missing in the <folder> folder."
    static QString missingText(const QString &name, const QString &folder);

    QLineEdit *macroName(int line) const { return m_names[size_t(line)]; }
    QLineEdit *macroParameters(int line) const { return m_parameters[size_t(line)]; }

protected:
    bool checkMore() override;
    void writeMore(EditCopy &copy) override;

private:
    bool fileExists(const QString &name) const;
    // Opens a field's file in the text editor.
    void editFile(QLineEdit *field);

    SectionContext m_context;
    QLineEdit *m_include = nullptr;
    std::array<QLineEdit *, MaxMacroLines> m_names{};
    std::array<QLineEdit *, MaxMacroLines> m_parameters{};
    // The parameters each line showed when the dialog opened; a line whose
    // text is unchanged keeps its stored cells.
    std::array<QString, MaxMacroLines> m_parametersShown;
    int m_loadedCount = 0;
};

} // namespace veldrin
