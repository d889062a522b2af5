#pragma once

#include "db/NamedQuery.h"
#include <QDate>
#include <QDialog>

class QComboBox;
class QLineEdit;
class QTableView;
class TDataCon;

// The search window of the payroll by contract: a month, a name, and the contracts with
// records of that month not yet on a payroll. A double-click chooses one and closes.
class TSearchprintpay_Forms : public QDialog
{
    Q_OBJECT

public:
    explicit TSearchprintpay_Forms(TDataCon &con, QWidget *parent = nullptr);

    QComboBox *monthList() const { return m_month; }
    QLineEdit *searchBox() const { return m_search; }
    QTableView *grid() const { return m_grid; }

    void chooseMonth(const QString &monthName);
    void search(const QString &text);
    void choose();

    // The choice, once made.
    qint64 contract_ids() const { return m_contract; }
    QString contract_cntrl() const { return m_cntrl; }
    QDate month() const { return m_monthDate; }

private:
    TDataCon &m_con;
    NamedQuery m_list;
    QComboBox *m_month = nullptr;
    QLineEdit *m_search = nullptr;
    QTableView *m_grid = nullptr;
    QDate m_monthDate;
    qint64 m_contract = 0;
    QString m_cntrl;
};
