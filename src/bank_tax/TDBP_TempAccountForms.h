#pragma once

#include "bank_tax/AccountMatching.h"
#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;
class TDataCon;

// "Sync Account DBP": walks the bank's list of opened accounts, finds the worker by name and
// writes the account number into the worker's record; corrects a worker's name parts to the
// bank's spelling.
class TDBP_TempAccountForms : public QDialog
{
    Q_OBJECT

public:
    explicit TDBP_TempAccountForms(TDataCon &con, QWidget *parent = nullptr);

    QLineEdit *bankName() const { return m_bankName; }
    QLineEdit *bankNumber() const { return m_bankNumber; }
    QLineEdit *searchBox() const { return m_search; }
    QTableView *grid() const { return m_grid; }
    QLineEdit *nameBox(int part) const { return m_parts[part]; } // first, middle, last, ext
    QPushButton *updateButton() const { return m_update; }
    int currentRow() const { return m_row; }

    void next();
    void prev();
    void search(const QString &text);
    void assign();
    void loadWorker();
    void correctName();

private:
    void showRow(int row);
    void clearWorker();

    TDataCon &m_con;
    NamedQuery m_list;
    QList<AccountMatching::BankRow> m_rows;
    int m_row = 0;
    qint64 m_empid = 0;
    QLineEdit *m_bankName = nullptr;
    QLineEdit *m_bankNumber = nullptr;
    QLineEdit *m_search = nullptr;
    QTableView *m_grid = nullptr;
    QLineEdit *m_parts[4] = {};
    QPushButton *m_prev = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_update = nullptr;
};
