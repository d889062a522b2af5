/*
 * Drives ReportPreview and ReportPreviewDialog through QTest as a user would, clicking tool
 * buttons found by object name and typing into the page and zoom boxes. Each fixture shows a real
 * 900 × 700 window and waits until it is exposed. It then loads a layout and waits for the ready
 * signal, because the tests expect rendering to finish after setReport returns. Checks read the
 * QPdfView's zoom mode, zoom factor and scroll position alongside the preview's own page and zoom
 * accessors.
 */
#include "QtPrinters.h"
#include "report/Report.h"
#include "report/ReportPreview.h"
#include "report/ReportPreviewDialog.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPdfView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace report;

// The preview and its bar, driven as a user would: buttons, typing in the two boxes.
namespace {

// Each empty row gets a 600-point detail band. A letter page with 1-inch margins has 648 points of
// content, so only one band fits per page and count rows make count pages.
ReportLayout pages(int count, const QString &title = QStringLiteral("Preview"))
{
    Report r;
    r.title = title;
    r.page = PageSetup(Paper::Letter).margins(inch(1));
    r.detail.setHeight(600).text(0, 0, 200, 12, pageXofY());
    MapRows rows;
    for (int i = 0; i < count; ++i)
        rows.append({});
    return r.layout(rows);
}

class PreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_preview.resize(900, 700);
        m_preview.show();
        // Scroll positions and fit-to-window zoom only mean something once the viewport is visible
        // and laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_preview));
    }

    void load(ReportLayout layout)
    {
        QSignalSpy ready(&m_preview, &ReportPreview::ready);
        m_preview.setReport(std::move(layout));
        // ready may already have fired inside setReport, so the spy's count is checked before
        // waiting up to ten seconds.
        ASSERT_TRUE(ready.count() > 0 || ready.wait(10000));
    }

    template <typename T> T *child(const char *name) const
    {
        // Controls are looked up by objectName, so these tests depend on the names ReportPreview
        // gives its widgets.
        return m_preview.findChild<T *>(QString::fromLatin1(name));
    }
    QLineEdit *pageBox() const { return child<QLineEdit>("pageBox"); }
    QLineEdit *zoomBox() const { return child<QLineEdit>("zoomBox"); }
    void click(const char *button)
    {
        QTest::mouseClick(child<QToolButton>(button), Qt::LeftButton);
    }
    void type(QLineEdit *box, const QString &text, bool clear = true)
    {
        box->setFocus();
        if (clear)
            box->selectAll();
        // Clearing to empty needs an explicit Backspace: keyClicks with no text types nothing and
        // would leave the old text selected.
        if (clear && text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // Spaces are removed so that "45 %" and "45%" compare alike.
    QString zoomShown() const { return zoomBox()->text().remove(' '); }
    bool zoomButtonChecked(const char *name) const { return child<QToolButton>(name)->isChecked(); }

    ReportPreview m_preview;
};

TEST_F(PreviewTest, opensOnTheFirstPageAtWholePageZoom)
{
    load(pages(5));
    EXPECT_EQ(m_preview.pageCount(), 5);
    EXPECT_EQ(m_preview.view()->zoomMode(), QPdfView::ZoomMode::FitInView);
    EXPECT_EQ(m_preview.view()->pageMode(), QPdfView::PageMode::MultiPage);
    EXPECT_EQ(m_preview.view()->pageSpacing(), 30);
    EXPECT_TRUE(zoomButtonChecked("wholePageButton"));
    EXPECT_EQ(pageBox()->text(), "1");
    // A whole letter page in 700 pixels is well under 100 %; the box says how much.
    const int zoom = m_preview.zoomPercent();
    EXPECT_GT(zoom, 20);
    EXPECT_LT(zoom, 100);
    EXPECT_EQ(zoomShown(), QStringLiteral("%1%").arg(zoom));
    EXPECT_TRUE(m_preview.pdf().startsWith("%PDF"));
}

TEST_F(PreviewTest, navigationButtonsAndThePageBoxMoveBetweenPages)
{
    load(pages(4));
    // The view scrolls down page by page (the last one may not reach the top).
    int scrolled = m_preview.view()->verticalScrollBar()->value();
    for (int page = 2; page <= 3; ++page) {
        click("nextPageButton");
        const int now = m_preview.view()->verticalScrollBar()->value();
        EXPECT_GT(now, scrolled) << "page " << page;
        scrolled = now;
    }
    click("firstPageButton");
    EXPECT_EQ(m_preview.view()->verticalScrollBar()->value(), 0);
    struct Step
    {
        const char *button;
        int page;
    };
    // The steps run in sequence from page 1. Next on the last page stays at 4, and prior on the
    // first page stays at 1.
    for (const Step &step :
         {Step{"nextPageButton", 2}, Step{"nextPageButton", 3}, Step{"lastPageButton", 4},
          Step{"nextPageButton", 4}, Step{"priorPageButton", 3}, Step{"firstPageButton", 1},
          Step{"priorPageButton", 1}}) {
        click(step.button);
        EXPECT_EQ(m_preview.currentPage(), step.page) << step.button;
        EXPECT_EQ(pageBox()->text(), QString::number(step.page)) << step.button;
    }
    struct Typed
    {
        QString text;
        int page;
    };
    for (const Typed &typed :
         {Typed{"3", 3}, Typed{"", 1}, Typed{"2", 2}, Typed{"99", 4}, Typed{"x", 4}}) {
        type(pageBox(), typed.text);
        EXPECT_EQ(m_preview.currentPage(), typed.page) << typed.text.toStdString();
    }
    type(pageBox(), "");
    QTest::keyClick(pageBox(), Qt::Key_Return);
    EXPECT_EQ(pageBox()->text(), "1") << "an emptied box reads 1 once Enter is pressed";
}

TEST_F(PreviewTest, zoomButtonsAndThePercentageBox)
{
    load(pages(3));
    click("nextPageButton");
    click("actualSizeButton");
    EXPECT_EQ(m_preview.view()->zoomMode(), QPdfView::ZoomMode::Custom);
    EXPECT_DOUBLE_EQ(m_preview.view()->zoomFactor(), 1.0);
    EXPECT_EQ(zoomShown(), "100%");
    EXPECT_EQ(m_preview.currentPage(), 2) << "zooming keeps the page";

    click("pageWidthButton");
    EXPECT_EQ(m_preview.view()->zoomMode(), QPdfView::ZoomMode::FitToWidth);
    EXPECT_EQ(zoomShown(), QStringLiteral("%1%").arg(m_preview.zoomPercent()));
    EXPECT_GT(m_preview.zoomPercent(), 50);

    struct Typed
    {
        QString text;
        int applied;
    };
    for (const Typed &typed :
         {Typed{"150", 150}, Typed{"75", 75}, Typed{"0", 100}, Typed{"", 100}, Typed{"5", 10}}) {
        type(zoomBox(), typed.text);
        QTest::keyClick(zoomBox(), Qt::Key_Return);
        EXPECT_EQ(m_preview.view()->zoomMode(), QPdfView::ZoomMode::Custom);
        EXPECT_NEAR(m_preview.view()->zoomFactor(), typed.applied / 100.0, 1e-9)
            << typed.text.toStdString();
        EXPECT_EQ(zoomShown(), QStringLiteral("%1%").arg(typed.applied));
        for (const char *button : {"wholePageButton", "pageWidthButton", "actualSizeButton"})
            EXPECT_FALSE(zoomButtonChecked(button)) << button;
        EXPECT_EQ(m_preview.currentPage(), 2);
    }
    click("wholePageButton");
    EXPECT_TRUE(zoomButtonChecked("wholePageButton"));
    EXPECT_EQ(m_preview.view()->zoomMode(), QPdfView::ZoomMode::FitInView);
}

TEST_F(PreviewTest, boxesWaitWhileTheReportRendersAndCancelStopsIt)
{
    // The cancel button can be shown on request, but it stays disabled until a render is running.
    m_preview.setCancelVisible(true);
    QToolButton *cancel = child<QToolButton>("cancelButton");
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_FALSE(cancel->isEnabled());

    QSignalSpy busy(&m_preview, &ReportPreview::busyChanged);
    QSignalSpy ready(&m_preview, &ReportPreview::ready);
    m_preview.setReport(pages(3));
    EXPECT_TRUE(m_preview.isBusy());
    EXPECT_FALSE(pageBox()->isEnabled());
    EXPECT_FALSE(zoomBox()->isEnabled());
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_EQ(m_preview.view()->viewport()->cursor().shape(), Qt::WaitCursor);
    ASSERT_TRUE(ready.wait(10000));
    EXPECT_FALSE(m_preview.isBusy());
    EXPECT_TRUE(pageBox()->isEnabled());
    EXPECT_TRUE(zoomBox()->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_NE(m_preview.view()->viewport()->cursor().shape(), Qt::WaitCursor);
    ASSERT_GE(busy.count(), 2);
    // busyChanged first reports true when rendering starts and last reports false when it ends.
    EXPECT_TRUE(busy.first().first().toBool());
    EXPECT_FALSE(busy.last().first().toBool());

    // Cancelled while rendering: the pages already shown stay.
    QSignalSpy cancelled(&m_preview, &ReportPreview::cancelRequested);
    busy.clear();
    // A 400-page layout gives the click a render to cancel. Afterwards the preview keeps the 3
    // pages it was already showing.
    m_preview.setReport(pages(400));
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(cancelled.count(), 1);
    // The spy was cleared, so two signals are the start and end of the cancelled render.
    ASSERT_TRUE(busy.count() >= 2 || busy.wait(10000));
    EXPECT_FALSE(m_preview.isBusy());
    EXPECT_EQ(m_preview.pageCount(), 3);
}

TEST_F(PreviewTest, savesThePdfItShows)
{
    load(pages(2));
    QTemporaryDir dir;
    const QString fileName = dir.filePath("report.pdf");
    ASSERT_TRUE(m_preview.savePdf(fileName));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The saved file must match the shown PDF byte for byte.
    EXPECT_EQ(file.readAll(), m_preview.pdf());
    // savePdf returns false when the target folder does not exist.
    EXPECT_FALSE(m_preview.savePdf(dir.filePath("missing/folder/report.pdf")));
}

TEST(PreviewDialog, isAModalWindowShowingTheReport)
{
    ReportPreviewDialog dialog(pages(2, "DEPLOYMENT ORDER"));
    EXPECT_TRUE(dialog.isModal());
    // The window title comes from the report's title.
    EXPECT_EQ(dialog.windowTitle(), "DEPLOYMENT ORDER");
    QSignalSpy ready(dialog.preview(), &ReportPreview::ready);
    dialog.show();
    // As in load, ready may have fired before the spy waits, so its count is checked first.
    ASSERT_TRUE(ready.count() > 0 || ready.wait(10000));
    EXPECT_EQ(dialog.preview()->pageCount(), 2);
    EXPECT_EQ(dialog.preview()->report()->title, "DEPLOYMENT ORDER");
}

} // namespace
