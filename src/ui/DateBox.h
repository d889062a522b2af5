#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

// The date box of every screen: a date typed as "MM/dd/yyyy" or picked from a calendar, or no
// date at all. Empty, it shows "  /  /    " and stands for no date (stored as NULL). Anything
// typed that is not a real date (02/30, month 13, half a date) turns the box red and counts as
// invalid, never as a date.
class DateBox : public QWidget
{
    Q_OBJECT

public:
    // What an empty box shows.
    static constexpr char kEmptyText[] = "  /  /    ";

    explicit DateBox(QWidget *parent = nullptr);

    // The date shown; a null date when the box is empty or holds no real date.
    QDate value() const;
    // Nothing typed.
    bool isEmpty() const;
    // Empty or a real date.
    bool isValid() const;
    // A null date empties the box.
    void setValue(const QDate &date);
    void clear() { setValue(QDate()); }
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

    QLineEdit *edit() const { return m_edit; }

signals:
    // The date or the validity changed: a date was set, picked or completed by typing, the box
    // was emptied, or what is typed stopped or started being a real date. Keys that leave a
    // half-typed date half typed announce nothing.
    void changed();

private:
    void textChanged();

    QLineEdit *m_edit;
    QToolButton *m_pick;
    QCalendarWidget *m_calendar;
    QDate m_lastValue;
    bool m_lastValid = true;
};
