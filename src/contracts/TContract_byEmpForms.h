#pragma once

#include "contracts/ContractReview.h"

#include <QDialog>

class DateBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataCon;

// Changes one contract line's monthly rate and period. Opened from both contract screens and
// from the worker's history with the title (the worker's name), both dates, the rate ("0.00"),
// contractid (the line's contract_servid) and deployid (its deployment_ordersid). "Save" writes
// without asking and closes; it is disabled while the rate is not a number or the period ends
// before it starts. Whoever opened it refreshes its own list afterwards.
class TContract_byEmpForms : public QDialog
{
    Q_OBJECT

public:
    TContract_byEmpForms(TDataCon &con, const QVariantMap &args, QWidget *parent = nullptr);

    QLineEdit *rateBox() const { return m_rate; }
    DateBox *dateFrom() const { return m_from; }
    DateBox *dateTo() const { return m_to; }
    QPushButton *saveButton() const { return m_save; }

    void save();

private:
    void check();
    bool periodValid() const;

    ContractReview m_review;
    qint64 m_contractid;
    qint64 m_deployid;
    QLabel *m_title = nullptr;
    QLineEdit *m_rate = nullptr;
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QPushButton *m_save = nullptr;
};
