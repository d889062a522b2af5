#pragma once

#include <QDate>
#include <QDateEdit>

// A date box of the deployment frame that may be empty: it then shows "  /  /    " and holds
// no date. Dates are picked from the calendar or typed as "MM/dd/yyyy"; changed() is emitted
// when the date is set or cleared, not while a date is half typed.
class PeriodDateBox : public QDateEdit
{
    Q_OBJECT

public:
    static constexpr char kEmptyText[] = "  /  /    ";

    explicit PeriodDateBox(QWidget *parent = nullptr);

    // The date shown; a null date when the box is empty.
    QDate value() const;
    bool isEmpty() const { return !value().isValid(); }
    // A null date empties the box.
    void setValue(const QDate &date);
    void clear() override { setValue(QDate()); }

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    static QDate emptyDate() { return QDate(1900, 1, 1); }
};
