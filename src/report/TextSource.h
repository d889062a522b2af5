#pragma once

#include "report/Context.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace report {

// Turns a field's value into its printed text.
using Format = std::function<QString(const QVariant &)>;
// Yes or no for a band or an element, asked each time it could be printed.
using Predicate = std::function<bool(const Context &)>;
using TextFunction = std::function<QString(const Context &)>;

// The text of an element: fixed text, or computed when the element is printed. A late text is
// computed after all pages are laid out, so it sees the page count and the page sums wherever it
// stands; it is measured as a single line, so keep it short (page numbers, totals).
struct TextSource
{
    TextSource(const QString &text);
    TextSource(const char *text) : TextSource(QString::fromUtf8(text)) {}
    TextSource(TextFunction function, bool late = false);

    TextFunction function;
    bool late = false;
};

namespace formats {

// "#,0.00;-#,0.00": thousands separated, fixed decimals, a minus sign; empty for NULL.
Format number(int decimals = 2);
// "#,0": whole numbers with thousands separated; empty for NULL.
Format integer();
// A date (QDate, QDateTime or ISO text) in a Qt date pattern with English month names, e.g.
// "MMM dd, yyyy" -> "Jan 05, 2024"; empty for NULL or an unreadable date.
Format date(const QString &pattern);

} // namespace formats

// The current row's field, formatted (plain toString() without a format).
TextSource field(const QString &name, Format format = {});
TextSource computed(TextFunction function);
// A computed text that needs the page count or page sums (see TextSource).
TextSource late(TextFunction function);

// Numbers of the run; the pattern's %1 takes the number ("%1." prints "1.", "2." ...).
TextSource rowNumber(const QString &pattern = QStringLiteral("%1"));
TextSource rowInGroup(const QString &pattern = QStringLiteral("%1"));
TextSource groupNumber(const QString &pattern = QStringLiteral("%1"));
TextSource pageNumber(const QString &pattern = QStringLiteral("%1"));
TextSource pageCount(const QString &pattern = QStringLiteral("%1"));
// %1 the page number, %2 the page count.
TextSource pageXofY(const QString &pattern = QStringLiteral("Page %1 of %2"));

TextSource sum(const QString &field, Scope scope, Format format = formats::number(2));
TextSource count(Scope scope, const QString &pattern = QStringLiteral("%1"));

// Visibility rules for the usual cases. Page counts are known in page bands only (see
// Context), so the "last page" rules belong on page headers and footers and their elements.
Predicate onFirstPage();
Predicate onLastPage();
Predicate onFirstAndLastPage();
Predicate exceptFirstPage();
Predicate fieldIsNot(const QString &field, const QVariant &value);

} // namespace report
