#pragma once

#include "mapview/session/AboutTexts.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace veldrin {

// One of the Help menu's about boxes: the product, the version, its role and
// the program's web site, with Ok.
class AboutBoxDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AboutBoxDialog(AboutBox box, QWidget *parent = nullptr);

    QLabel *productLabel() const { return m_product; }
    QLabel *addressLabel() const { return m_address; }
    QPushButton *okButton() const { return m_ok; }

private:
    QLabel *m_product;
    QLabel *m_address;
    QPushButton *m_ok;
};

// Shows the about box modally.
void ShowAboutBox(AboutBox box, QWidget *parent);

} // namespace veldrin
