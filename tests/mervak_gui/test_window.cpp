// mervak's window on real widgets: opening a file through the window's own
// open path, the report view and its scroll bars and keys, Save, Options and Help.

#include "../analyser/BglBuilder.h"

#include "AnalyserWindow.h"
#include "OptionsDialog.h"
#include "ReportView.h"

#include "analyser/Analyser.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace bgltest;

namespace {

// Answers the window's dialogs in place of the user.
class FakeDialogs final : public mervak::Dialogs
{
public:
    QString openAnswer, saveAnswer;
    QList<mervak::Message> messages;
    QList<mervak::FileRequest> requests;

    QString openFileName(const mervak::FileRequest &r) override
    {
        requests.append(r);
        return openAnswer;
    }
    QString saveFileName(const mervak::FileRequest &r) override
    {
        requests.append(r);
        return saveAnswer;
    }
    void message(const mervak::Message &m) override { messages.append(m); }
};

// A file with many faulty areas: a report of a few hundred lines, some long.
QByteArray manyFaultsFile()
{
    QList<QByteArray> chain;
    for (int i = 0; i < 60; ++i)
        chain.append(area(Code().ins(op::Return, 2).bytes(), 0x08, 1000 * i, -2000 * i, quint8(i)));
    BglFile f;
    f.headerText = "A header text that is rather long so that the report has a line wider than the window: "
                   + QByteArray(60, '=') + QByteArray(1, '\0');
    f.section9 = visualSection({chain});
    return f.build();
}

// A click on the box of a check box.
void clickBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

bool waitForEnd(mervak::AnalyserWindow &w)
{
    return QTest::qWaitFor([&]() { return !w.isAnalysing(); }, 30000);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Fixture
{
    QTemporaryDir dir;
    FakeDialogs dialogs;
    mervak::AnalyserWindow window;
    QString bglPath;

    Fixture()
    {
        bglPath = dir.filePath(QStringLiteral("Scenery.BGL"));
        testsupport_write(bglPath, manyFaultsFile());
        window.setDialogs(&dialogs);
        window.resize(640, 400);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }
    static void testsupport_write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    // The report the analysis writes for this file, run directly.
    QByteArray expectedReport() const
    {
        mervak::ReportBuffer r;
        mervak::RunAnalysis(r, bglPath, mervak::MapPathFor(bglPath), window.options());
        return r.savedText();
    }
};

} // namespace

TEST(AnalyserWindow, OpenShowsTheGrowingReportAndScrolls)
{
    Fixture fx;
    mervak::AnalyserWindow &w = fx.window;
    fx.dialogs.openAnswer = fx.bglPath;
    w.openFile();

    // While the analysis runs, the commands that work on the report wait.
    EXPECT_TRUE(w.isAnalysing());
    EXPECT_FALSE(w.openAction()->isEnabled());
    EXPECT_FALSE(w.saveAction()->isEnabled());
    EXPECT_FALSE(w.helpAction()->isEnabled());
    EXPECT_FALSE(w.optionsAction()->isEnabled());
    EXPECT_TRUE(w.exitAction()->isEnabled());
    EXPECT_EQ(w.cursor().shape(), Qt::WaitCursor);
    ASSERT_TRUE(waitForEnd(w));
    EXPECT_TRUE(w.openAction()->isEnabled());
    EXPECT_TRUE(w.saveAction()->isEnabled());
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("MERVAK"));

    ASSERT_EQ(fx.dialogs.requests.size(), 1);
    EXPECT_EQ(fx.dialogs.requests[0].title, QStringLiteral("Select scenery file for test"));
    EXPECT_EQ(fx.dialogs.requests[0].filters,
              (QStringList{QStringLiteral("BGL files (*.bgl)"), QStringLiteral("All Files (*.*)")}));

    // The shown lines are the analysis' report.
    const QList<QByteArray> expected = fx.expectedReport().split('\n');
    mervak::ReportBuffer &r = w.report();
    const int n = r.lineCount();
    ASSERT_EQ(n, expected.size() - 1);
    EXPECT_GT(n, 200);
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(r.line(i) + '\r', expected[i]) << i;

    // The scroll bars: range to the larger of the count and the visible count, page + 1.
    mervak::ReportView *view = w.reportView();
    const int V = view->visibleLines();
    const int W = view->visibleColumns();
    ASSERT_GT(V, 3);
    QScrollBar *vbar = view->verticalScrollBar();
    QScrollBar *hbar = view->horizontalScrollBar();
    EXPECT_EQ(vbar->minimum(), 0);
    EXPECT_EQ(vbar->maximum(), n - V);
    EXPECT_EQ(vbar->pageStep(), V + 1);
    EXPECT_EQ(hbar->maximum(), std::max(r.longestWidth(), W) - W);
    EXPECT_EQ(hbar->pageStep(), W + 1);
    EXPECT_GT(r.longestWidth(), W);

    // Following the end: the last line is in view.
    EXPECT_EQ(r.topLine(), n - V);
    EXPECT_EQ(vbar->value(), n - V);

    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(r.topLine(), 0);
    QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(r.topLine(), V);
    EXPECT_EQ(vbar->value(), V);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(r.topLine(), V + 1);
    QTest::keyClick(view, Qt::Key_PageUp);
    EXPECT_EQ(r.topLine(), 1);
    QTest::keyClick(view, Qt::Key_PageUp);
    EXPECT_EQ(r.topLine(), 0);
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(r.topLine(), 0);
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(r.topLine(), n - V);
    QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(r.topLine(), n - V);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(r.topLine(), n - V);

    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(r.firstColumn(), 1);
    EXPECT_EQ(hbar->value(), 1);
    QTest::keyClick(view, Qt::Key_End);
    EXPECT_EQ(r.firstColumn(), r.longestWidth() - W);
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(r.firstColumn(), r.longestWidth() - W);
    QTest::keyClick(view, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(r.firstColumn(), std::max(0, r.longestWidth() - 2 * W));
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_EQ(r.firstColumn(), 0);
    EXPECT_EQ(r.topLine(), n - V); // Home without Ctrl leaves the lines

    // The scroll bar's own page request follows the same rule.
    vbar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(r.topLine(), 0);
    vbar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(r.topLine(), V);
    vbar->setValue(7); // thumb tracking
    EXPECT_EQ(r.topLine(), 7);
}

TEST(AnalyserWindow, SaveWritesTheReportWithCrLf)
{
    Fixture fx;
    mervak::AnalyserWindow &w = fx.window;

    // Nothing to save yet.
    w.saveReport();
    ASSERT_EQ(fx.dialogs.messages.size(), 1);
    EXPECT_EQ(fx.dialogs.messages[0].text, QStringLiteral("Text buffer empty"));
    EXPECT_EQ(fx.dialogs.messages[0].title, QStringLiteral("MESSAGE"));
    EXPECT_EQ(fx.dialogs.messages[0].icon, mervak::MessageIcon::None);

    fx.dialogs.openAnswer = fx.bglPath;
    w.openFile();
    ASSERT_TRUE(waitForEnd(w));

    const QString out = fx.dir.filePath(QStringLiteral("ERROR.TXT"));
    Fixture::testsupport_write(out, QByteArray(100000, 'x')); // a longer file is replaced
    fx.dialogs.saveAnswer = out;
    w.saveReport();
    EXPECT_EQ(fx.dialogs.requests.last().title, QStringLiteral("Select output text file name"));
    EXPECT_EQ(fx.dialogs.requests.last().initialName, QStringLiteral("ERROR.TXT"));
    const QByteArray saved = readAll(out);
    EXPECT_EQ(saved, fx.expectedReport());
    EXPECT_TRUE(saved.contains("\r\n"));
    EXPECT_EQ(saved.count('\n'), saved.count("\r\n"));

    fx.dialogs.saveAnswer = fx.dir.filePath(QStringLiteral("missing/folder/out.txt"));
    w.saveReport();
    EXPECT_EQ(fx.dialogs.messages.last().text, QStringLiteral("Cannot create output file"));
    EXPECT_EQ(fx.dialogs.messages.last().title, QStringLiteral("ERROR"));
    EXPECT_EQ(fx.dialogs.messages.last().icon, mervak::MessageIcon::Error);

    // Cancel saves nothing and says nothing.
    const qsizetype said = fx.dialogs.messages.size();
    fx.dialogs.saveAnswer.clear();
    w.saveReport();
    EXPECT_EQ(fx.dialogs.messages.size(), said);
}

TEST(AnalyserWindow, OpenCancelledLeavesAnEmptyReport)
{
    Fixture fx;
    fx.window.report().print("old line\n");
    fx.window.openFile();
    EXPECT_FALSE(fx.window.isAnalysing());
    EXPECT_EQ(fx.window.report().lineCount(), 0);
}

TEST(AnalyserWindow, OptionsDialogWithAbc)
{
    Fixture fx;
    mervak::AnalyserWindow &w = fx.window;
    QString shownText;
    bool sawDialog = false;
    QTimer::singleShot(0, [&]() {
        auto *dialog = qobject_cast<mervak::OptionsDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        sawDialog = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Set Options"));
        EXPECT_TRUE(dialog->showFileInfo()->isChecked());
        EXPECT_FALSE(dialog->extendedShadowTest()->isChecked());
        EXPECT_TRUE(dialog->analyseScenery()->isChecked());
        EXPECT_TRUE(dialog->useMapFile()->isChecked());
        shownText = dialog->linesAroundError()->text();
        dialog->linesAroundError()->setText(QStringLiteral("abc"));
        clickBox(dialog->showFileInfo());
        clickBox(dialog->extendedShadowTest());
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    w.showOptions();
    ASSERT_TRUE(sawDialog);
    EXPECT_EQ(shownText, QStringLiteral(" 3"));
    EXPECT_EQ(w.options().linesAroundError, 0);
    EXPECT_EQ(w.options().flags, 0x9Cu - 0x80u + 0x400u);

    // CANCEL changes nothing.
    QTimer::singleShot(0, [&]() {
        auto *dialog = qobject_cast<mervak::OptionsDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->linesAroundError()->setText(QStringLiteral("12"));
        clickBox(dialog->useMapFile());
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    });
    w.showOptions();
    EXPECT_EQ(w.options().linesAroundError, 0);
    EXPECT_EQ(w.options().flags, 0x9Cu - 0x80u + 0x400u);
}

TEST(AnalyserWindow, F11TogglesTheSignatureCheck)
{
    Fixture fx;
    EXPECT_FALSE(fx.window.options().has(mervak::SignatureCheck));
    QTest::keyClick(fx.window.reportView(), Qt::Key_F11);
    EXPECT_TRUE(fx.window.options().has(mervak::SignatureCheck));
    QTest::keyClick(fx.window.reportView(), Qt::Key_F11, Qt::ControlModifier);
    EXPECT_FALSE(fx.window.options().has(mervak::SignatureCheck));
}

TEST(AnalyserWindow, HelpTextAndItsLimits)
{
    Fixture fx;
    mervak::AnalyserWindow &w = fx.window;
    w.setHelpDirectory(fx.dir.path());
    w.showHelp();
    ASSERT_EQ(fx.dialogs.messages.size(), 1);
    EXPECT_EQ(fx.dialogs.messages[0].text, QStringLiteral("Cannot find \"MERVAK.TXT\""));
    EXPECT_EQ(fx.dialogs.messages[0].title, QStringLiteral("ERROR"));

    QByteArray help = "Help line one\r\n" + QByteArray(127, 'y') + "\tabc\n" + QByteArray(200, 'w') + "\n";
    for (int i = 0; i < 1100; ++i)
        help += "filler " + QByteArray::number(i) + "\n";
    Fixture::testsupport_write(fx.dir.filePath(QStringLiteral("MERVAK.TXT")), help);
    w.showHelp();
    mervak::ReportBuffer &r = w.report();
    EXPECT_EQ(r.lineCount(), 1000);
    EXPECT_EQ(r.line(0), QByteArray("Help line one"));
    EXPECT_EQ(r.line(1), QByteArray(127, 'y') + " ab"); // the tab at column 127, cut at 130
    EXPECT_EQ(r.line(2), QByteArray(130, 'w'));
    EXPECT_EQ(r.line(999), QByteArray("filler 996"));
    EXPECT_EQ(r.longestWidth(), 130);
    mervak::ReportView *view = w.reportView();
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 1000 - view->visibleLines());
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 130 - view->visibleColumns());
    EXPECT_EQ(r.topLine(), 0); // the help text starts at its top

    // A last line without line feed is not shown.
    Fixture::testsupport_write(fx.dir.filePath(QStringLiteral("MERVAK.TXT")), "first\nsecond\nlast");
    w.showHelp();
    EXPECT_EQ(r.lineCount(), 2);
    EXPECT_EQ(r.line(1), QByteArray("second"));
}

TEST(AnalyserWindow, ShippedHelpFileIsBesideTheProgram)
{
    const QString help = QCoreApplication::applicationDirPath() + QStringLiteral("/MERVAK.TXT");
    if (!QFile::exists(help))
        GTEST_SKIP() << "MERVAK.TXT is not copied beside the test";
    mervak::AnalyserWindow w;
    FakeDialogs dialogs;
    w.setDialogs(&dialogs);
    w.showHelp();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(w.report().line(0), QByteArray("MERVAK 2.02 - BGL scenery file analyser"));
}

TEST(AnalyserWindow, ClosingWhileAnalysing)
{
    auto fx = std::make_unique<Fixture>();
    fx->dialogs.openAnswer = fx->bglPath;
    fx->window.openFile();
    EXPECT_TRUE(fx->window.close());
    EXPECT_FALSE(fx->window.isAnalysing());
    fx.reset();
}

TEST(FileDialogs, BglFilterIgnoresLetterCase)
{
    QTemporaryDir dir;
    for (const char *name : {"a.bgl", "B.BGL", "c.Bgl", "d.txt"})
        Fixture::testsupport_write(dir.filePath(QString::fromLatin1(name)), "x");
    auto dialog = mervak::WidgetDialogs::makeFileDialog(
        nullptr, {QStringLiteral("Select scenery file for test"), QString(), {QStringLiteral("BGL files (*.bgl)")}},
        false);
    EXPECT_FALSE(dialog->filter() & QDir::CaseSensitive);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select scenery file for test"));
    // What the dialog lists: its directory filtered as it filters.
    QDir d(dir.path());
    d.setNameFilters({QStringLiteral("*.bgl")});
    d.setFilter(QDir::Files | (dialog->filter() & QDir::CaseSensitive));
    EXPECT_EQ(d.entryList().size(), 3);
}
