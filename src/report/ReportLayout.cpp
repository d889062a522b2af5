/*
 * Reads the final text back out of laid-out items: text items by joining their runs and lines,
 * HTML items by converting the HTML to plain text.
 */
#include "report/ReportLayout.h"

#include <QTextDocumentFragment>

namespace report {

QString LayoutItem::text() const
{
    if (kind == ElementKind::RichText)
        return QTextDocumentFragment::fromHtml(html).toPlainText();
    QStringList out;
    for (const TextLine &line : lines) {
        QStringList words;
        for (const TextRun &run : line.runs)
            words << run.text;
        out << words.join(QLatin1Char(' '));
    }
    return out.join(QLatin1Char('\n'));
}

QStringList ReportLayout::texts(int page) const
{
    QStringList out;
    // Items of any other kind are skipped.
    for (const LayoutItem &item : pages[size_t(page)].items) {
        if (item.kind == ElementKind::Text || item.kind == ElementKind::RichText)
            out << item.text();
    }
    return out;
}

} // namespace report
