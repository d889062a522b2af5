#pragma once

#include "report/ReportLayout.h"

#include <QByteArray>
#include <QImage>
#include <atomic>

class QIODevice;
class QPrinter;
class QWidget;

namespace report {

// Writes every page as PDF (1200 dpi, the sheet's paper, the layout's title) to an open device.
// Stops between pages, returning false, once `cancel` turns true; false too when the device
// cannot be written.
bool writePdf(const ReportLayout &layout, QIODevice *device,
              const std::atomic_bool *cancel = nullptr);
QByteArray toPdf(const ReportLayout &layout);

// One page as a white image at `dpi` (screenshots, thumbnails).
QImage pageImage(const ReportLayout &layout, int page, qreal dpi = 96);

// The pages (0-based, in printing order) that the printer's settings ask for: all pages, the
// range from..to (clipped to the document), or `currentPage`. When the printer cannot make copies
// itself, the pages are repeated copyCount() times, collated or not as it says.
std::vector<int> pagesToPrint(const QPrinter &printer, int pageCount, int currentPage);

// Prints on a printer set up by the caller (a dialog, or a PDF file in tests); the layout's paper
// is put on the printer. False when nothing could be printed.
bool print(const ReportLayout &layout, QPrinter &printer, int currentPage = 0);

// Puts the layout's paper on the printer and lets the user choose printer, page range (all,
// from..to, current page) and copies. False when the user cancels.
bool choosePrinter(QPrinter &printer, const ReportLayout &layout, QWidget *parent);

// choosePrinter() then print(). False when the user cancels or printing fails.
bool printWithDialog(const ReportLayout &layout, QWidget *parent, int currentPage = 0);

} // namespace report
