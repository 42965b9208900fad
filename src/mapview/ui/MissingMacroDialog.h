#pragma once

#include "designfile/MacroFile.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace veldrin {

// "User API File Not Found...": asked for each 3D object whose macro file
// cannot be opened. Ok goes on without the file; Browse asks for the file and
// hands the picked one back to the reader.
class MissingMacroDialog : public QDialog, public MissingMacroHandler
{
    Q_OBJECT
public:
    // chooser: asks the user for a macro file, starting at a folder; an empty
    // answer when the user gave none. None: a file dialog.
    explicit MissingMacroDialog(QWidget *parent = nullptr,
                                std::function<QString(const QString &startPath)> chooser = {});

    // Shows the dialog for a path and waits; the absolute path of the file
    // picked with Browse, or an empty text for Ok.
    QString locateMissingMacro(const QString &path) override;
    // Fills the dialog for a path without showing it.
    void setPath(const QString &path);

    QString pickedPath() const { return m_picked; }

    QLabel *pathLabel() const { return m_path; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *browseButton() const { return m_browse; }

private:
    void browse();

    std::function<QString(const QString &)> m_chooser;
    QString m_missing;
    QString m_picked;
    QLabel *m_path;
    QPushButton *m_ok;
    QPushButton *m_browse;
};

} // namespace veldrin
