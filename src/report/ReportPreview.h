#pragma once

#include "report/PreviewBar.h"
#include "report/ReportLayout.h"

#include <QPointer>
#include <QWidget>
#include <atomic>
#include <memory>

class QBuffer;
class QPdfDocument;
class QPdfView;
class QThread;

namespace report {

// A laid-out report on screen: the preview bar over a PDF view of the very pages that print.
// setReport() renders the PDF on a worker thread while the bar is busy (boxes disabled,
// hourglass, "Cancel" enabled when shown), then opens it at whole-page zoom with 30 units between
// pages. Printing goes through the print dialog (page range, current page, copies).
class ReportPreview : public QWidget
{
    Q_OBJECT

public:
    explicit ReportPreview(QWidget *parent = nullptr);
    ~ReportPreview() override;

    void setReport(ReportLayout layout);
    const ReportLayout *report() const { return m_layout.get(); }
    QByteArray pdf() const { return m_pdf; }
    bool isBusy() const { return m_busy; }

    // Shows the "Cancel" button, for screens that let the user stop a long rendering.
    void setCancelVisible(bool visible);

    int pageCount() const;
    int currentPage() const; // 1-based, 0 when empty
    int zoomPercent() const; // the zoom in use, whatever set it

    PreviewBar *bar() const { return m_bar; }
    QPdfView *view() const { return m_view; }

    // False (with no message) when the file cannot be written.
    bool savePdf(const QString &fileName) const;

public slots:
    void goToPage(int page); // 1-based, clamped to the document
    void setZoom(PreviewBar::Zoom zoom);
    void setZoomPercent(int percent);
    void printReport();
    void cancel();

signals:
    void busyChanged(bool busy);
    void ready();                      // the pages are shown
    void cancelRequested();            // "Cancel" pressed; rendering has been stopped
    void currentPageChanged(int page); // 1-based
    // The print dialog was accepted and the pages were sent (whatever range or copies), or the
    // PDF was written: what a screen that acts on a completed print waits for. A cancelled
    // dialog or a failed save sends neither.
    void printed();
    void saved(const QString &fileName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSize shownPageSize() const;
    void startRendering();
    void loadPdf(const QByteArray &pdf);
    void documentStatusChanged();
    void setBusy(bool busy);
    void pageChanged();
    void askFileAndSave();
    void stopWorker();

    PreviewBar *m_bar;
    QPdfView *m_view;
    QPdfDocument *m_document;
    std::unique_ptr<QBuffer> m_buffer;
    std::shared_ptr<const ReportLayout> m_layout;
    QByteArray m_pdf;
    QPointer<QThread> m_worker;
    std::shared_ptr<std::atomic_bool> m_cancel;
    int m_generation = 0;
    bool m_busy = false;
};

} // namespace report
