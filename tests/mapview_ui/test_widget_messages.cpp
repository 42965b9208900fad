// Message boxes: the answer is the button clicked.

#include "DialogTestSupport.h"
#include "GuiSupport.h"

#include "WidgetMessages.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest.h>

using namespace veldrin;

namespace {

// Clicks a standard button of the next message box, noting its title.
void clickLater(QMessageBox::StandardButton which, QString *title, const QString &screenshot = {})
{
    testsupport::whenModalOpens([=](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        *title = box->windowTitle();
        if (!screenshot.isEmpty())
            testsupport::saveScreenshot(box, screenshot);
        if (QAbstractButton *b = box->button(which))
            b->click();
    });
}

} // namespace

TEST(WidgetMessages, AQuestionAnswersWithTheButtonClicked)
{
    WidgetMessages messages(nullptr);
    Message q;
    q.icon = MessageIcon::Warning;
    q.title = QStringLiteral("Veldrin Version 2.6 Build 82");
    q.text = QStringLiteral("New.vdn has been modified. Save ?");
    QString title;
    clickLater(QMessageBox::No, &title, QStringLiteral("message_question"));
    EXPECT_EQ(messages.ask(q, Buttons::YesNoCancel), Answer::No);
    EXPECT_EQ(title, q.title);
    clickLater(QMessageBox::Cancel, &title);
    EXPECT_EQ(messages.ask(q, Buttons::OkCancel), Answer::Cancel);

    Message m;
    m.icon = MessageIcon::Error;
    m.title = QStringLiteral("Veldrin Version 2.6 Build 82 Error");
    m.text = QStringLiteral("NO Compiler Error Log File Found...");
    title.clear();
    clickLater(QMessageBox::Ok, &title);
    messages.message(m);
    EXPECT_EQ(title, m.title);
}
