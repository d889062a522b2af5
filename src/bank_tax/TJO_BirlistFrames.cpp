/*
 * Hosts one BirListPanel in a vertical layout inside a main-window frame and refits the panel's
 * columns each time the frame is resized.
 */
#include "bank_tax/TJO_BirlistFrames.h"
#include "bank_tax/BirListPanel.h"

#include <QVBoxLayout>

TJO_BirlistFrames::TJO_BirlistFrames(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_list(new BirListPanel(con, this))
{
    setObjectName(QStringLiteral("TJO_BirlistFrames"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
}

void TJO_BirlistFrames::resizeEvent(QResizeEvent *event)
{
    TFrameBaseMenu::resizeEvent(event);
    m_list->fitColumns();
}
