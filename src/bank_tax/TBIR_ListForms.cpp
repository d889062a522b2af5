#include "bank_tax/TBIR_ListForms.h"

#include "bank_tax/BirListPanel.h"

#include <QVBoxLayout>

TBIR_ListForms::TBIR_ListForms(TDataCon &con, QWidget *parent)
    : QDialog(parent), m_list(new BirListPanel(con, this))
{
    setObjectName(QStringLiteral("TBIR_ListForms"));
    setWindowTitle(QStringLiteral("BIR/CTC Records"));
    resize(720, 480);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
}

// The list is read again each time the window shows, so it is current.
void TBIR_ListForms::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_list->search(QString());
    m_list->fitColumns();
}
