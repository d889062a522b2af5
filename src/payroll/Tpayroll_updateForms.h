#pragma once

#include "payroll/PayRecordCorrection.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDataCon;

// The correction window of one pay record: the recomputed gross, the deduction boxes each with
// its "Deduct", "Update", "Cancel" and "Unlock". changed() tells the list to refresh.
class Tpayroll_updateForms : public QDialog
{
    Q_OBJECT

public:
    Tpayroll_updateForms(TDataCon &con, qint64 dtr_payrollid, QWidget *parent = nullptr);

    enum Box { PagIbig, Sss, Philhealth, Withholding };
    QLineEdit *box(Box b) const { return m_boxes[b]; }
    QPushButton *deductButton(Box b) const { return m_deduct[b]; }
    QLineEdit *grossBox() const { return m_gross; }
    QLineEdit *totalBox() const { return m_total; }
    QLineEdit *netBox() const { return m_net; }
    QPushButton *updateButton() const { return m_update; }
    QPushButton *unlockButton() const { return m_unlock; }
    bool isLoaded() const { return m_view.found; }

    void deduct(Box b);
    void update();
    void unlock();

signals:
    void changed();

private:
    qint64 amount(const QLineEdit *box) const;
    PayAmounts::Deductions boxes() const;

    TDataCon &m_con;
    PayRecordCorrection m_correction;
    PayRecordCorrection::View m_view;
    QLineEdit *m_boxes[4] = {};
    QPushButton *m_deduct[4] = {};
    QLineEdit *m_gross = nullptr;
    QLineEdit *m_total = nullptr;
    QLineEdit *m_net = nullptr;
    QPushButton *m_update = nullptr;
    QPushButton *m_unlock = nullptr;
};
