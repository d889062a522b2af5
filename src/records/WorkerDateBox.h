#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

// A date box that may stay empty: typed as "MM/dd/yyyy" or picked from a calendar. Empty, it
// shows "  /  /    " and stands for no date (stored as NULL). Anything typed that is not a
// real date turns the box red and counts as invalid, never as a date.
class WorkerDateBox : public QWidget
{
    Q_OBJECT

public:
    explicit WorkerDateBox(QWidget *parent = nullptr);

    // The date shown; a null date when the box is empty or holds no real date.
    QDate date() const;
    bool isEmpty() const;
    // Empty or a real date.
    bool isValid() const;
    // A null date empties the box.
    void setDate(const QDate &date);
    void clear() { setDate(QDate()); }
    void setReadOnly(bool readOnly);

    QLineEdit *edit() const { return m_edit; }

signals:
    void changed();

private:
    void showValidity();

    QLineEdit *m_edit;
    QToolButton *m_pick;
    QCalendarWidget *m_calendar;
};
