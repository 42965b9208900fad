/*
 * Builds an about box from the texts AboutTexts gives for the box. It shows a large bold product
 * name, the version, the wrapped role line and the address as a link, above a right-aligned
 * default Ok button that accepts. ShowAboutBox runs the box modally, on the stack, so it is gone
 * once it returns.
 */
#include "AboutBoxes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace veldrin {

AboutBoxDialog::AboutBoxDialog(AboutBox box, QWidget *parent)
    : QDialog(parent)
{
    const AboutText texts = AboutTexts(box);
    setWindowTitle(texts.title);

    m_product = new QLabel(texts.product, this);
    QFont big = m_product->font();
    // The product name is drawn at 1.6 times the label's usual point size; a 10 pt font gives 16
    // pt.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    m_product->setFont(big);
    auto *version = new QLabel(texts.version, this);
    auto *role = new QLabel(texts.role, this);
    role->setWordWrap(true);
    m_address = new QLabel(this);
    m_address->setTextFormat(Qt::RichText);
    // The address is HTML-escaped before it fills the link markup. setOpenExternalLinks lets a
    // click open the link outside the program rather than only signal it.
    m_address->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(texts.address.toHtmlEscaped()));
    m_address->setOpenExternalLinks(true);
    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_product);
    layout->addWidget(version);
    layout->addSpacing(8);
    layout->addWidget(role);
    layout->addWidget(m_address);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setMinimumWidth(380);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void ShowAboutBox(AboutBox box, QWidget *parent)
{
    AboutBoxDialog dialog(box, parent);
    dialog.exec();
}

} // namespace veldrin
