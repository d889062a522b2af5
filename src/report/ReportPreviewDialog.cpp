/*
 * Wraps one ReportPreview in a modal window that can be maximized, titles it after the report and
 * hands it the layout, which starts rendering at once.
 */
#include "report/ReportPreviewDialog.h"

#include "report/ReportPreview.h"

#include <QVBoxLayout>

namespace report {

ReportPreviewDialog::ReportPreviewDialog(ReportLayout layout, QWidget *parent)
    : QDialog(parent), m_preview(new ReportPreview(this))
{
    setModal(true);
    setWindowTitle(layout.title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_preview);
    resize(1000, 760);
    // Comes last because the title was read from the layout above, and the layout is moved away
    // here.
    m_preview->setReport(std::move(layout));
}

} // namespace report
