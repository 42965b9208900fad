#pragma once

#include "analyser/AnalysisOptions.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace mervak {

// "Set Options": four option flags and the number of source lines shown around an error.
class OptionsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OptionsDialog(const AnalysisOptions &options, QWidget *parent = nullptr);

    // The options as "OK" leaves them (unchanged after "CANCEL").
    AnalysisOptions options() const { return m_options; }

    QCheckBox *showFileInfo() const { return m_showFileInfo; }
    QCheckBox *extendedShadowTest() const { return m_extendedShadow; }
    QCheckBox *analyseScenery() const { return m_analyse; }
    QCheckBox *useMapFile() const { return m_useMap; }
    QLineEdit *linesAroundError() const { return m_lines; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    void apply();

    AnalysisOptions m_options;
    QCheckBox *m_showFileInfo;
    QCheckBox *m_extendedShadow;
    QCheckBox *m_analyse;
    QCheckBox *m_useMap;
    QLineEdit *m_lines;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace mervak
