#pragma once

// The windows of long work over the main window: the progress window, the
// compile result window, the missing macro dialog and the distribution list.

#include "mapview/session/DesignSession.h"

#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

namespace veldrin {

class CompileResultWindow;
class MissingMacroDialog;

class DialogWork final : public WorkWindows
{
public:
    explicit DialogWork(QWidget *parent = nullptr);
    void setParentWidget(QWidget *parent) { m_parent = parent; }
    ~DialogWork() override;

    std::unique_ptr<Progress> showProgress(const ProgressWindowTexts &texts) override;
    BuildWindows *buildWindows() override;
    MissingMacroHandler *missingMacro() override;
    void showDistributionList(const QString &title, const std::array<QString, 2> &buttons,
                              const QStringList &lines) override;
    void setBusy(bool busy) override;

    // Starts the text editor on a file (the compile result window's buttons).
    std::function<void(const QString &)> openInEditor;
    // Opens help at a topic (the distribution list's Help).
    std::function<void(int)> showHelp;
    // The language the dialogs open in.
    std::function<int()> language;

private:
    QPointer<QWidget> m_parent;
    // Children of m_parent, which deletes them when it goes first; the
    // pointers then read null and the destructor deletes only what is left.
    QPointer<CompileResultWindow> m_compileResult;
    QPointer<MissingMacroDialog> m_missingMacro;
    int m_busy = 0;
};

} // namespace veldrin
