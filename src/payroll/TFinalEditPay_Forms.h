#pragma once

#include <QDialog>

class QComboBox;

// "Final Update Payroll": a month list, a box and a grid that do nothing yet.
class TFinalEditPay_Forms : public QDialog
{
    Q_OBJECT

public:
    explicit TFinalEditPay_Forms(QWidget *parent = nullptr);
    QComboBox *monthList() const { return m_month; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QComboBox *m_month = nullptr;
};
