#pragma once

#include "db/NamedQuery.h"
#include <QDate>
#include <QDialog>

class QLineEdit;
class QTableView;
class TDataCon;

// The batch chooser of "Update": the batches made for the month (DBP_BathforUp); Enter in the
// search box with a last name lists the members with an account of the month's batches
// (DBP_BathSearch), Enter on an empty box goes back. A double-click chooses the row's batch.
class TDBP_BatchlistForms : public QDialog
{
    Q_OBJECT

public:
    TDBP_BatchlistForms(TDataCon &con, const QDate &month, QWidget *parent = nullptr);

    QLineEdit *searchBox() const { return m_search; }
    QTableView *grid() const { return m_grid; }
    QString dbp_bathcont() const { return m_chosen; }

    void search();
    void choose();

private:
    void show(NamedQuery &query);

    TDataCon &m_con;
    NamedQuery m_batches;
    NamedQuery m_members;
    QDate m_month;
    QString m_chosen;
    QLineEdit *m_search = nullptr;
    QTableView *m_grid = nullptr;
};
