// Page set-up on a printer that is not one of the system's (a PDF file): the
// window's own dialog takes the place of Qt's, which shows nothing there.

#include "DesktopServices.h"
#include "PageSetupDialog.h"

#include "DialogTestSupport.h"
#include "GuiSupport.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPrinter>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace veldrin;

// One printer is used for both passes. Cancel runs first, so the layout captured before the loop
// is still the printer's layout when the cancelled pass is compared.
TEST(PageSetup, APdfPrinterGetsPaperOrientationAndMarginsOrKeepsThemOnCancel)
{
    // PDF output makes this a printer that is not one of the system's, which is the case where the
    // window's own page set-up dialog must appear.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QPageLayout before = printer.pageLayout();
    PrintDialogs dialogs;

    for (const bool confirm : {false, true}) {
        bool shown = false;
        // The callback runs on whatever modal widget setupPrinter opens. It makes the same paper,
        // orientation and margin changes in both passes, so only accept or reject differs.
        testsupport::whenModalOpens([&](QWidget *w) {
            auto *d = qobject_cast<PageSetupDialog *>(w);
            shown = d != nullptr;
            if (!d)
                return;
            auto *paper = d->findChild<QComboBox *>(QStringLiteral("paper"));
            // The paper combo keeps each QPageSize id as item data, so findData locates Letter by
            // its id.
            paper->setCurrentIndex(paper->findData(int(QPageSize::Letter)));
            d->findChild<QRadioButton *>(QStringLiteral("landscape"))->setChecked(true);
            d->findChild<QDoubleSpinBox *>(QStringLiteral("left"))->setValue(25);
            d->findChild<QDoubleSpinBox *>(QStringLiteral("bottom"))->setValue(30);
            confirm ? d->accept() : d->reject();
        });
        dialogs.setupPrinter(printer, nullptr);
        EXPECT_TRUE(shown);
        const QPageLayout after = printer.pageLayout();
        if (!confirm) {
            // On reject, none of the edits made in the dialog may reach the printer.
            EXPECT_TRUE(after.isEquivalentTo(before));
            continue;
        }
        EXPECT_EQ(after.pageSize().id(), QPageSize::Letter);
        EXPECT_EQ(after.orientation(), QPageLayout::Landscape);
        // Margins are compared in millimetres with a 0.1 tolerance, allowing for rounding in the
        // layout's unit conversion.
        EXPECT_NEAR(after.margins(QPageLayout::Millimeter).left(), 25, 0.1);
        EXPECT_NEAR(after.margins(QPageLayout::Millimeter).bottom(), 30, 0.1);
    }
}

TEST(PageSetup, PicturesInEnglishAndFrench)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    for (const bool french : {false, true}) {
        // The second argument selects French. The loop saves one picture per language and checks
        // the matching title.
        PageSetupDialog d(printer, french);
        d.show();
        EXPECT_EQ(d.windowTitle(), french ? QStringLiteral("Mise en page") : QStringLiteral("Page Setup"));
        testsupport::saveScreenshot(&d, french ? QStringLiteral("page-setup-fr") : QStringLiteral("page-setup-en"));
    }
}
