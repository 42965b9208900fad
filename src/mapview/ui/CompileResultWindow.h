#pragma once

#include "generator/BuildPipeline.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace veldrin {

// The compile result window, shown modally when the assembler's log reports a
// failure: the status, View errors and View source (the text editor on the log
// and on the source) and Ok. It has no close box; Escape is Ok.
class CompileResultWindow : public QDialog, public BuildWindows
{
    Q_OBJECT
public:
    explicit CompileResultWindow(QWidget *parent = nullptr);

    // Fills the window and waits until Ok.
    void showCompileResult(const CompileResultTexts &texts) override;
    // Fills the window without showing it.
    void setTexts(const CompileResultTexts &texts);

    // Starts the text editor on a file; none: the view buttons do nothing.
    std::function<void(const QString &path)> openInEditor;

    QLabel *label() const { return m_label; }
    QPushButton *viewErrorsButton() const { return m_viewErrors; }
    QPushButton *viewSourceButton() const { return m_viewSource; }
    QPushButton *okButton() const { return m_ok; }

protected:
    void reject() override;

private:
    void view(const QString &path);

    CompileResultTexts m_texts;
    QLabel *m_label;
    QPushButton *m_viewErrors;
    QPushButton *m_viewSource;
    QPushButton *m_ok;
};

} // namespace veldrin
