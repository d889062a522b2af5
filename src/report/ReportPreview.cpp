#include "report/ReportPreview.h"

#include "report/ReportOutput.h"

#include <QBuffer>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QVBoxLayout>

namespace report {

namespace {

constexpr int kPageSpacing = 30;

// What QPdfView takes for 100 %: one point is this many logical pixels.
qreal screenResolution()
{
    return QGuiApplication::primaryScreen()->logicalDotsPerInch() / 72.0;
}

} // namespace

ReportPreview::ReportPreview(QWidget *parent)
    : QWidget(parent), m_bar(new PreviewBar(this)), m_view(new QPdfView(this)),
      m_document(new QPdfDocument(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_bar);
    column->addWidget(m_view, 1);

    m_view->setDocument(m_document);
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setPageSpacing(kPageSpacing);
    m_view->setZoomMode(QPdfView::ZoomMode::FitInView);
    m_bar->checkZoom(PreviewBar::Zoom::WholePage);
    m_view->viewport()->installEventFilter(this);

    connect(m_bar, &PreviewBar::printRequested, this, &ReportPreview::printReport);
    connect(m_bar, &PreviewBar::saveRequested, this, &ReportPreview::askFileAndSave);
    connect(m_bar, &PreviewBar::cancelRequested, this, &ReportPreview::cancel);
    connect(m_bar, &PreviewBar::zoomRequested, this, &ReportPreview::setZoom);
    connect(m_bar, &PreviewBar::customZoomRequested, this, &ReportPreview::setZoomPercent);
    connect(m_bar, &PreviewBar::pageRequested, this, &ReportPreview::goToPage);
    connect(m_bar, &PreviewBar::firstPageRequested, this, [this] { goToPage(1); });
    connect(m_bar, &PreviewBar::priorPageRequested, this, [this] { goToPage(currentPage() - 1); });
    connect(m_bar, &PreviewBar::nextPageRequested, this, [this] { goToPage(currentPage() + 1); });
    connect(m_bar, &PreviewBar::lastPageRequested, this, [this] { goToPage(pageCount()); });
    connect(m_view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            &ReportPreview::pageChanged);
    connect(m_document, &QPdfDocument::statusChanged, this, &ReportPreview::documentStatusChanged);
}

ReportPreview::~ReportPreview()
{
    // The worker reads the layout we share with it; let it stop before we go.
    if (m_worker) {
        m_cancel->store(true);
        m_worker->wait();
    }
    // The view renders pages on a thread of its own from the document, which reads the buffer:
    // they go in that order, before the buffer member goes with this object.
    delete m_view;
    m_document->close();
}

void ReportPreview::setCancelVisible(bool visible)
{
    m_bar->setCancelVisible(visible);
}

int ReportPreview::pageCount() const
{
    return m_document->status() == QPdfDocument::Status::Ready ? m_document->pageCount() : 0;
}

int ReportPreview::currentPage() const
{
    return pageCount() > 0 ? m_view->pageNavigator()->currentPage() + 1 : 0;
}

void ReportPreview::setReport(ReportLayout layout)
{
    m_layout = std::make_shared<const ReportLayout>(std::move(layout));
    startRendering();
}

void ReportPreview::startRendering()
{
    stopWorker();
    setBusy(true);
    const int generation = ++m_generation;
    auto cancel = std::make_shared<std::atomic_bool>(false);
    auto result = std::make_shared<QByteArray>();
    auto layout = m_layout;
    m_cancel = cancel;
    m_worker = QThread::create([layout, cancel, result] {
        QBuffer buffer(result.get());
        buffer.open(QIODevice::WriteOnly);
        if (!writePdf(*layout, &buffer, cancel.get()))
            result->clear();
    });
    connect(m_worker, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &QThread::finished, this, [this, result, generation] {
        if (generation != m_generation)
            return; // a newer report took over meanwhile
        m_worker = nullptr;
        if (result->isEmpty())
            setBusy(false); // cancelled: the pages shown before stay
        else
            loadPdf(*result);
    });
    m_worker->start();
}

void ReportPreview::stopWorker()
{
    if (m_worker)
        m_cancel->store(true);
}

void ReportPreview::cancel()
{
    if (!m_busy)
        return;
    stopWorker();
    emit cancelRequested();
}

void ReportPreview::loadPdf(const QByteArray &pdf)
{
    m_pdf = pdf;
    m_document->close();
    // The document reads from the buffer for as long as it is open, so the buffer lives here.
    m_buffer = std::make_unique<QBuffer>();
    m_buffer->setData(m_pdf);
    m_buffer->open(QIODevice::ReadOnly);
    m_document->load(m_buffer.get());
}

void ReportPreview::documentStatusChanged()
{
    const QPdfDocument::Status status = m_document->status();
    if (status == QPdfDocument::Status::Error) {
        setBusy(false);
        return;
    }
    if (status != QPdfDocument::Status::Ready)
        return;
    setBusy(false);
    m_view->setZoomMode(QPdfView::ZoomMode::FitInView);
    m_bar->checkZoom(PreviewBar::Zoom::WholePage);
    goToPage(1);
    emit ready();
}

void ReportPreview::setBusy(bool busy)
{
    m_busy = busy;
    m_bar->setBusy(busy);
    if (busy) {
        m_view->viewport()->setCursor(Qt::WaitCursor);
    } else {
        m_view->viewport()->unsetCursor();
        // Moving the pointer onto itself makes the window system show the normal cursor now,
        // not at the next mouse move.
        QCursor::setPos(QCursor::pos());
    }
    emit busyChanged(busy);
}

void ReportPreview::goToPage(int page)
{
    const int count = pageCount();
    if (count == 0)
        return;
    const int index = qBound(1, page, count) - 1;
    // Scrolling first shows the page even when the navigator thinks it is there already (after
    // a zoom); the jump then makes it the current page even when the view cannot scroll that
    // far (the last pages) and so finds another one under its reading line.
    const int pageTop =
        m_view->documentMargins().top() + index * (shownPageSize().height() + kPageSpacing);
    m_view->verticalScrollBar()->setValue(index == 0 ? 0 : pageTop);
    m_view->pageNavigator()->jump(index, {}, 0);
    pageChanged();
}

void ReportPreview::pageChanged()
{
    const int page = currentPage();
    m_bar->showPage(page);
    m_bar->showZoom(zoomPercent());
    emit currentPageChanged(page);
}

QSize ReportPreview::shownPageSize() const
{
    // The view tells neither the zoom of its fitting modes nor where a page starts; these are
    // its own sums (all pages of a report have one size).
    const QSize page = (m_document->pagePointSize(0) * screenResolution()).toSize();
    const QMargins margins = m_view->documentMargins();
    const QSize viewport = m_view->viewport()->size();
    const int width = viewport.width() - margins.left() - margins.right();
    switch (m_view->zoomMode()) {
    case QPdfView::ZoomMode::Custom:
        return (m_document->pagePointSize(0) * screenResolution() * m_view->zoomFactor()).toSize();
    case QPdfView::ZoomMode::FitToWidth:
        return page.isEmpty() ? page : page * (qreal(width) / page.width());
    case QPdfView::ZoomMode::FitInView:
        return page.scaled(QSize(width, viewport.height() - m_view->pageSpacing()),
                           Qt::KeepAspectRatio);
    }
    return page;
}

int ReportPreview::zoomPercent() const
{
    if (m_view->zoomMode() == QPdfView::ZoomMode::Custom || pageCount() == 0)
        return qRound(m_view->zoomFactor() * 100);
    const qreal fullWidth = m_document->pagePointSize(0).width() * screenResolution();
    return fullWidth > 0 ? qRound(100.0 * shownPageSize().width() / fullWidth) : 100;
}

void ReportPreview::setZoom(PreviewBar::Zoom zoom)
{
    const int page = currentPage();
    switch (zoom) {
    case PreviewBar::Zoom::WholePage:
        m_view->setZoomMode(QPdfView::ZoomMode::FitInView);
        break;
    case PreviewBar::Zoom::PageWidth:
        m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        break;
    case PreviewBar::Zoom::ActualSize:
        m_view->setZoomMode(QPdfView::ZoomMode::Custom);
        m_view->setZoomFactor(1.0);
        break;
    }
    m_bar->checkZoom(zoom);
    // A new zoom leaves the scroll bar where it was, which is another page now.
    goToPage(page);
}

void ReportPreview::setZoomPercent(int percent)
{
    const int page = currentPage();
    m_view->setZoomMode(QPdfView::ZoomMode::Custom);
    m_view->setZoomFactor(percent / 100.0);
    m_bar->releaseZoomButtons();
    goToPage(page);
}

void ReportPreview::printReport()
{
    if (!m_layout || m_busy)
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!choosePrinter(printer, *m_layout, this))
        return;
    setBusy(true);
    const bool sent = print(*m_layout, printer, currentPage() - 1);
    setBusy(false);
    if (sent)
        emit printed();
}

bool ReportPreview::savePdf(const QString &fileName) const
{
    QFile file(fileName);
    return !m_pdf.isEmpty() && file.open(QIODevice::WriteOnly) &&
           file.write(m_pdf) == m_pdf.size() && file.flush();
}

void ReportPreview::askFileAndSave()
{
    if (m_pdf.isEmpty())
        return;
    QString fileName = QFileDialog::getSaveFileName(
        this, tr("Save as PDF"), m_layout->title + QStringLiteral(".pdf"), tr("PDF files (*.pdf)"));
    if (fileName.isEmpty())
        return;
    if (!fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".pdf");
    if (!savePdf(fileName)) {
        QMessageBox::warning(this, QString(), tr("Unable to save %1.").arg(fileName));
        return;
    }
    emit saved(fileName);
}

bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    // In the fitting modes a new size is a new zoom.
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        m_bar->showZoom(zoomPercent());
    return QWidget::eventFilter(watched, event);
}

} // namespace report
