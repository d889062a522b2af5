/*
 * Builds the TextSource and Predicate factories that reports use: fixed text, a field's value
 * passed through a Format, run and page counters filled into a pattern, and sums and counts over a
 * scope. Each factory returns a function that reads the Context when the element prints. The ones
 * that need page numbers, page counts, or sums and counts over the Page scope are marked late.
 * Number and date formats use a fixed US English locale, so the printed text does not follow the
 * workstation.
 */
#include "report/TextSource.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace report {

namespace {

const QLocale &printLocale()
{
    // Amounts print as "1,234.50" whatever the workstation's settings are.
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// arg() replaces the lowest-numbered marker, so the pattern "%1." with 3 gives "3.".
QString fill(const QString &pattern, int number)
{
    return pattern.arg(number);
}

} // namespace

// Fixed text ignores the Context and is never late.
TextSource::TextSource(const QString &text) : function([text](const Context &) { return text; }) {}

TextSource::TextSource(TextFunction function, bool late) : function(std::move(function)), late(late)
{
}

namespace formats {

Format number(int decimals)
{
    return [decimals](const QVariant &value) -> QString {
        // A null value prints as nothing. A value that does not read as a number prints as its own
        // text.
        if (value.isNull())
            return {};
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            return value.toString();
        // Rounding first keeps "-0.00" off the page.
        const double rounded = QString::number(number, 'f', decimals).toDouble();
        return printLocale().toString(rounded == 0 ? 0.0 : rounded, 'f', decimals);
    };
}

Format integer()
{
    return number(0);
}

Format date(const QString &pattern)
{
    return [pattern](const QVariant &value) -> QString {
        if (value.isNull())
            return {};
        QDate date;
        // A QDateTime keeps only its date part. Any other value is read as text cut to its first
        // ten characters, so a date-time string still parses as an ISO date.
        if (value.typeId() == QMetaType::QDate)
            date = value.toDate();
        else if (value.typeId() == QMetaType::QDateTime)
            date = value.toDateTime().date();
        else
            date = QDate::fromString(value.toString().left(10), Qt::ISODate);
        return date.isValid() ? printLocale().toString(date, pattern) : QString();
    };
}

} // namespace formats

TextSource field(const QString &name, Format format)
{
    // Without a format, the value's own toString() is printed, so a null or missing field prints
    // empty.
    if (!format)
        return TextSource([name](const Context &c) { return c.value(name).toString(); });
    return TextSource([name, format](const Context &c) { return format(c.value(name)); });
}

TextSource computed(TextFunction function)
{
    return TextSource(std::move(function));
}

TextSource late(TextFunction function)
{
    return TextSource(std::move(function), true);
}

TextSource rowNumber(const QString &pattern)
{
    return computed([pattern](const Context &c) { return fill(pattern, c.rowNumber()); });
}

TextSource rowInGroup(const QString &pattern)
{
    return computed([pattern](const Context &c) { return fill(pattern, c.rowInGroup()); });
}

TextSource groupNumber(const QString &pattern)
{
    return computed([pattern](const Context &c) { return fill(pattern, c.groupNumber()); });
}

TextSource pageNumber(const QString &pattern)
{
    // Late because the page number is filled in only after the pages are laid out.
    return late([pattern](const Context &c) { return fill(pattern, c.pageNumber()); });
}

TextSource pageCount(const QString &pattern)
{
    return late([pattern](const Context &c) { return fill(pattern, c.pageCount()); });
}

TextSource pageXofY(const QString &pattern)
{
    return late([pattern](const Context &c) {
        // Both numbers are passed as strings so that a single arg() call fills %1 and %2 together.
        return pattern.arg(QString::number(c.pageNumber()), QString::number(c.pageCount()));
    });
}

TextSource sum(const QString &field, Scope scope, Format format)
{
    TextSource source([=](const Context &c) { return format(c.sum(field, scope)); });
    // Page sums exist only once all pages are laid out, so only that scope is late. The other
    // scopes compute as the element prints.
    source.late = scope == Scope::Page;
    return source;
}

TextSource count(Scope scope, const QString &pattern)
{
    TextSource source([=](const Context &c) { return fill(pattern, c.count(scope)); });
    source.late = scope == Scope::Page;
    return source;
}

Predicate onFirstPage()
{
    return [](const Context &c) { return c.isFirstPage(); };
}

Predicate onLastPage()
{
    return [](const Context &c) { return c.isLastPage(); };
}

Predicate onFirstAndLastPage()
{
    return [](const Context &c) { return c.isFirstPage() || c.isLastPage(); };
}

Predicate exceptFirstPage()
{
    return [](const Context &c) { return !c.isFirstPage(); };
}

Predicate fieldIsNot(const QString &field, const QVariant &value)
{
    // A field the row lacks gives an invalid QVariant, which differs from any valid value, so the
    // element is shown.
    return [=](const Context &c) { return c.value(field) != value; };
}

} // namespace report
