#pragma once

#include "db/NamedQuery.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QTableView;
class TDataCon;

// "Salary history for Employee": the worker list searched by name; a double-click shows the
// worker's name. Its year box and second grid hold nothing yet.
class TPayment_EmployeeForms : public QDialog
{
    Q_OBJECT

public:
    explicit TPayment_EmployeeForms(TDataCon &con, QWidget *parent = nullptr);

    QLineEdit *searchBox() const { return m_search; }
    QTableView *grid() const { return m_grid; }
    QLabel *nameLabel() const { return m_name; }
    qint64 chosenWorker() const { return m_worker; }

    void search(const QString &text);
    void choose();

private:
    TDataCon &m_con;
    NamedQuery m_list;
    QLineEdit *m_search = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_name = nullptr;
    qint64 m_worker = 0;
};
