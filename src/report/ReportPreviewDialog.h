#pragma once

#include "report/ReportLayout.h"

#include <QDialog>

namespace report {

class ReportPreview;

// A report on screen in a window of its own, modal, with the preview bar (and so the print
// dialog). For screens that show a document and wait until the user is done with it:
//   ReportPreviewDialog(report.layout(rows), this).exec();
class ReportPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ReportPreviewDialog(ReportLayout layout, QWidget *parent = nullptr);

    ReportPreview *preview() const { return m_preview; }

private:
    ReportPreview *m_preview;
};

} // namespace report
