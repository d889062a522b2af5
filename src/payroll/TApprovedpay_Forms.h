#pragma once

#include <QDialog>
#include <QVariantMap>

class QPushButton;
class TDataCon;

// The approval window of one payroll: "Payroll Control :", "Payee :", "Amount :" and
// "A P P R O V E". Arguments: payroll_listids, payroll_contrl, payee, amounts.
class TApprovedpay_Forms : public QDialog
{
    Q_OBJECT

public:
    TApprovedpay_Forms(TDataCon &con, const QVariantMap &args, QWidget *parent = nullptr);

    QPushButton *approveButton() const { return m_approve; }
    void approve();

private:
    TDataCon &m_con;
    qint64 m_id = 0;
    QPushButton *m_approve = nullptr;
};
