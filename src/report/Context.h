#pragma once

#include <QString>
#include <QVariant>

namespace report {

class RunData;

// A run of data rows [first, last], both included; empty when last < first.
struct RowRange
{
    int first = 0;
    int last = -1;
    bool isEmpty() const { return last < first; }
    int size() const { return isEmpty() ? 0 : last - first + 1; }
};

// Where a band sits in the report.
enum class BandKind {
    Background,
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    Summary,
    PageFooter,
};

// Which rows a sum or count covers: the current group's, the current page's (every detail row
// placed on that page, so that the page totals of a document add up to its grand total) or the
// whole report's.
enum class Scope { Group, Page, Report };

// What a text, a computed value or a visibility rule can ask about the moment it is printed.
// The page count and the page's sums are known only once the pages are laid out: page bands
// (header, column header, footer, background) and the texts marked late always see them; any
// other band sees pageCount() == 0 and page sums of 0.
class Context
{
public:
    Context(const RunData *run, BandKind band, int row, int group, int page, int pageCount);

    BandKind band() const { return m_band; }

    // The current row's value of a field; invalid when the band has no current row (title,
    // summary of an empty report). Page headers see the first row of their page, page footers
    // the last one; summaries the last row of the report.
    QVariant value(const QString &field) const;
    int row() const { return m_row; }           // 0-based data row, -1 when none
    int rowNumber() const { return m_row + 1; } // running number across the report
    int rowInGroup() const;                     // 1-based number within its group, 0 without groups
    int groupNumber() const { return m_group + 1; } // 1-based, 0 without groups
    int rowCount() const;                           // rows of the whole report

    int pageNumber() const { return m_page + 1; }
    int pageCount() const { return m_pageCount; }
    bool isFirstPage() const { return m_page == 0; }
    bool isLastPage() const { return m_pageCount > 0 && m_page == m_pageCount - 1; }

    double sum(const QString &field, Scope scope) const;
    int count(Scope scope) const;

private:
    bool rangeOf(Scope scope, RowRange &range) const;

    const RunData *m_run;
    BandKind m_band;
    int m_row;
    int m_group;
    int m_page;
    int m_pageCount;
};

} // namespace report
