/*
 * Builds the options dialog from a copy of the given AnalysisOptions: four check boxes for flags
 * and a line edit for the lines around an error, in one column and a small fixed font. Only OK
 * runs apply, which writes the widgets back into the copy; CANCEL rejects and leaves the copy as
 * given. Flags that have no box here, such as SignatureCheck, are never touched, so they pass
 * through unchanged.
 */
#include "OptionsDialog.h"

#include "analyser/ReportFiles.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mervak {

OptionsDialog::OptionsDialog(const AnalysisOptions &options, QWidget *parent)
    : QDialog(parent), m_options(options)
{
    setWindowTitle(QStringLiteral("Set Options"));
    setObjectName(QStringLiteral("DLOPTIONS"));
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSize(8);
    setFont(f);

    m_showFileInfo = new QCheckBox(QStringLiteral("Show file Info"), this);
    m_extendedShadow = new QCheckBox(QStringLiteral("Extended shadow test"), this);
    m_analyse = new QCheckBox(QStringLiteral("Analyse scenery file"), this);
    m_useMap = new QCheckBox(QStringLiteral("Use .MPF map file"), this);
    m_lines = new QLineEdit(this);
    // Seven characters at most; the text is turned into a number by ParseLinesAroundError, and
    // only when OK is pressed.
    m_lines->setMaxLength(7);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_cancel = new QPushButton(QStringLiteral("CANCEL"), this);
    m_ok->setDefault(true);

    m_showFileInfo->setChecked(options.has(ShowFileInfo));
    m_extendedShadow->setChecked(options.has(ExtendedShadowTest));
    m_analyse->setChecked(options.has(AnalyseScenery));
    m_useMap->setChecked(options.has(UseMapFile));
    // %2d pads a single digit with a leading blank, so 3 shows as " 3".
    m_lines->setText(QString::asprintf("%2d", options.linesAroundError));

    auto *layout = new QVBoxLayout(this);
    for (QCheckBox *box : {m_showFileInfo, m_extendedShadow, m_analyse, m_useMap})
        layout->addWidget(box);
    auto *linesRow = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("Lines around error"), this);
    label->setBuddy(m_lines);
    linesRow->addWidget(m_lines);
    linesRow->addWidget(label);
    layout->addLayout(linesRow);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    // apply runs before accept, so the options are already final when exec returns Accepted.
    connect(m_ok, &QPushButton::clicked, this, [this]() {
        apply();
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void OptionsDialog::apply()
{
    m_options.linesAroundError = ParseLinesAroundError(m_lines->text());
    m_options.set(ShowFileInfo, m_showFileInfo->isChecked());
    m_options.set(ExtendedShadowTest, m_extendedShadow->isChecked());
    m_options.set(AnalyseScenery, m_analyse->isChecked());
    m_options.set(UseMapFile, m_useMap->isChecked());
}

} // namespace mervak
