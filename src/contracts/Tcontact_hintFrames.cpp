/*
 * Shows a borderless tooltip-style frame with the name in bold over the charge, placed at an
 * offset from the mouse and hidden again by a single-shot timer that each new showing restarts.
 */
#include "contracts/Tcontact_hintFrames.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

Tcontact_hintFrames::Tcontact_hintFrames(QWidget *parent)
    : QFrame(parent, Qt::ToolTip), m_name(new QLabel(this)), m_charge(new QLabel(this)),
      m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("Tcontact_hintFrames"));
    setFrameShape(QFrame::Box);
    // A pale yellow note in every skin, so its text stays dark in a dark skin too.
    setStyleSheet(QStringLiteral("Tcontact_hintFrames { background: #ffffe1; } "
                                 "Tcontact_hintFrames QLabel { color: black; }"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 6);
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    column->addWidget(m_name);
    column->addWidget(m_charge);
    // Single-shot, so the frame hides once per showing rather than every 15 s.
    m_timer->setSingleShot(true);
    m_timer->setInterval(kHideAfterMs);
    connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
}

void Tcontact_hintFrames::showFor(const QString &fullname, const QString &description,
                                  const QPoint &globalMouse)
{
    m_name->setText(fullname);
    m_charge->setText(description);
    // Sizing comes before the move so the frame fits the new text before it is placed.
    adjustSize();
    move(globalMouse + kOffset);
    show();
    // start() restarts a running timer, so each call gets the full 15 s again.
    m_timer->start();
}
