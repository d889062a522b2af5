/*
 * A dialog with a month list that is cleared and refilled with every month name each time it is
 * shown. Its text box and grid go into the layout without being kept in members or connected.
 */
#include "payroll/TFinalEditPay_Forms.h"

#include "core/MonthNames.h"
#include "ui/Fields.h"
#include "ui/Grids.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

TFinalEditPay_Forms::TFinalEditPay_Forms(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFinalEditPay_Forms"));
    setWindowTitle(QStringLiteral("Final Update Payroll"));
    auto *layout = new QVBoxLayout(this);
    m_month = Fields::list(this);
    layout->addWidget(m_month);
    layout->addWidget(Fields::text(this, 50));
    layout->addWidget(Grids::create(this));
    resize(520, 360);
}

void TFinalEditPay_Forms::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Clearing first stops the names from doubling each time the dialog is shown again.
    m_month->clear();
    m_month->addItems(MonthNames::all());
}
