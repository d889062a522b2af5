#pragma once

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "records/WorkerRecords.h"
#include "ui/TFrameBaseMenu.h"

class QLineEdit;
class QPushButton;
class QTableView;
class TDataCon;
class WorkerBoxes;

// "Job Order List": the workers by name, the selected one shown read-only beside the list,
// and "New Worker", "Update Worker" and "Delete Worker".
class TJOWorker_listsFrame : public TFrameBaseMenu
{
    Q_OBJECT

public:
    explicit TJOWorker_listsFrame(TDataCon &con, QWidget *parent = nullptr);

    QLineEdit *searchBox() const { return m_search; }
    QTableView *grid() const { return m_grid; }
    WorkerBoxes *details() const { return m_details; }
    QPushButton *newButton() const { return m_new; }
    QPushButton *updateButton() const { return m_update; }
    QPushButton *deleteButton() const { return m_delete; }

    void search(const QString &text);
    // Shows the worker of the grid's current row in the read-only boxes.
    void showSelected();
    void newWorker();
    void updateWorker();
    void deleteWorker();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void openForm(const QVariantMap &args);
    qint64 selectedId() const;
    // After the list was fetched again: the same worker current again, or nothing shown.
    void reselect(qint64 jo_employeeid);

    TDataCon &m_con;
    WorkerRecords m_records;
    NamedQuery m_list;
    QLineEdit *m_search;
    QPushButton *m_new;
    QPushButton *m_update;
    QPushButton *m_delete;
    QTableView *m_grid;
    WorkerBoxes *m_details;
};
