#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
struct DaySlot;

// One day of the individual schedule's calendar: its two-digit number, the day's two lines and
// the "Add" button that offers a second shift on a day holding the tail of a night shift.
class DayBox : public QFrame
{
    Q_OBJECT

public:
    DayBox(int day, QWidget *parent = nullptr);

    int day() const { return m_day; }
    QLabel *firstLine() const { return m_first; }
    QLabel *secondLine() const { return m_second; }
    QPushButton *addButton() const { return m_add; }
    bool isRed() const { return m_red; }

    // Both lines "- - : - -" in black, "Add" hidden.
    void blank();
    // The lines, colour (red for rest days and holidays) and "Add" of a stored slot.
    void showSlot(const DaySlot &slot);

signals:
    void clicked(int day);
    void addClicked(int day);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setRed(bool red);

    int m_day;
    bool m_red = false;
    QLabel *m_number;
    QLabel *m_first;
    QLabel *m_second;
    QPushButton *m_add;
};
