#pragma once

// Page set-up for any printer: paper size, orientation and margins. Qt's own
// page set-up dialog works only on the system's native printers; on a machine
// without them (printing to a PDF file) this dialog takes its place.

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QPrinter;
class QRadioButton;

namespace veldrin {

class PageSetupDialog final : public QDialog
{
    Q_OBJECT

public:
    // Shows the printer's page layout; `french` chooses the captions.
    PageSetupDialog(QPrinter &printer, bool french, QWidget *parent = nullptr);

    // Sets the printer's page layout from the controls (OK does this).
    void apply();

    void accept() override;

private:
    QPrinter &m_printer;
    QComboBox *m_paper = nullptr;
    QRadioButton *m_portrait = nullptr;
    QRadioButton *m_landscape = nullptr;
    QDoubleSpinBox *m_margins[4] = {};   // left, top, right, bottom in millimetres
};

} // namespace veldrin
