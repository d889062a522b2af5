#pragma once

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "ui/TFrameBaseMenu.h"

class QLineEdit;
class QPushButton;
class QTableView;
class TDataCon;

// The home of "Employee's Profile": this year's deployed and contracted workers, searched by
// first or last name, with "Add New" for a new worker record.
class TEmployees_Homes : public TFrameBaseMenu
{
    Q_OBJECT

public:
    explicit TEmployees_Homes(TDataCon &con, QWidget *parent = nullptr);

    QLineEdit *searchBox() const { return m_search; }
    QTableView *grid() const { return m_grid; }
    QPushButton *addNewButton() const { return m_addNew; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void search(const QString &text);
    void openWorker(const QModelIndex &index);

    TDataCon &m_con;
    NamedQuery m_list;
    QLineEdit *m_search;
    QPushButton *m_addNew;
    QTableView *m_grid;
};
