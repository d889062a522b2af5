#pragma once

#include <QFrame>

class QLabel;
class QTimer;

// The balloon over the candidate list: the worker's name and the funding charge of the
// deployment line. It sits 16 px right of and 4 px below the mouse and hides after 15 s.
class Tcontact_hintFrames : public QFrame
{
    Q_OBJECT

public:
    static constexpr QPoint kOffset{16, 4};
    static constexpr int kHideAfterMs = 15000;

    explicit Tcontact_hintFrames(QWidget *parent = nullptr);

    void showFor(const QString &fullname, const QString &description, const QPoint &globalMouse);
    QLabel *nameLabel() const { return m_name; }
    QLabel *chargeLabel() const { return m_charge; }

private:
    QLabel *m_name;
    QLabel *m_charge;
    QTimer *m_timer;
};
