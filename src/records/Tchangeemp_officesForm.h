#pragma once

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "records/OfficeAssignment.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;
class TDataCon;

// "other employee" of the deployment frame: moves a worker of another office, free for the
// frame's period, into the frame's office so that the worker can be deployed at once.
//
// The list (OtherEmp_list) holds the workers of every other office who are free from date1 to
// date2 (both "yyyy-mm-dd", as the opener's period). The worker moved is reported to the
// opener (ScreenRegistry::setChosen, "jo_employeeid"), which refreshes its own candidates.
class Tchangeemp_officesForm : public QDialog
{
    Q_OBJECT

public:
    // officeid: the office the chosen worker moves into.
    Tchangeemp_officesForm(TDataCon &con, qint64 officeid, const QVariant &date1,
                           const QVariant &date2, QWidget *parent = nullptr);

    QLineEdit *searchBox() const { return m_search; }
    QTableView *grid() const { return m_grid; }
    QPushButton *selectButton() const { return m_select; }

    // "Select": the selected worker joins the office. Without a worker or an office nothing is
    // written and the dialog stays open.
    void selectWorker();

private:
    void search(const QString &text);

    TDataCon &m_con;
    OfficeAssignment m_offices;
    NamedQuery m_list;
    qint64 m_officeid;
    QLineEdit *m_search;
    QTableView *m_grid;
    QPushButton *m_select;
};
