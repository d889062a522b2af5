#pragma once

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "deployment/DeploymentOrders.h"
#include "ui/TFrameBaseMenu.h"

class DateBox;
class OfficePicker;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDataCon;

// "Deployment Order": builds a deployment order for an office and a period by moving workers
// from the candidate list into the order, opens this year's earlier orders of the office to
// extend them or change their period, sends the order to the funding dialog and prints it.
//
// The frame keeps the state texts the order has always been built with: status_all ("save"
// while a new order is built, "edit" once an earlier one is opened), check_dup ("no" until the
// new order's header exists), search_mode ("null" while the office has never had an order:
// candidates are then not filtered by the period) and deploymentid (the order last opened or
// extended, which "Print Preview" prints).
class TJODeployment_Frames : public TFrameBaseMenu
{
    Q_OBJECT

public:
    explicit TJODeployment_Frames(TDataCon &con, QWidget *parent = nullptr);

    OfficePicker *officeList() const { return m_office; }
    QTableView *previousGrid() const { return m_previous; }
    QLabel *numberLabel() const { return m_number; }
    DateBox *dateFrom() const { return m_dateFrom; }
    DateBox *dateTo() const { return m_dateTo; }
    QLineEdit *searchBox() const { return m_search; }
    QTableView *candidateGrid() const { return m_candidates; }
    QTableView *orderGrid() const { return m_lines; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    QPushButton *fundingButton() const { return m_funding; }
    QPushButton *otherEmployeeButton() const { return m_otherEmployee; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *changeButton() const { return m_change; }
    QPushButton *doneButton() const { return m_done; }

    const QString &status_all() const { return m_status_all; }
    const QString &check_dup() const { return m_check_dup; }
    const QString &search_mode() const { return m_search_mode; }
    const QString &deploymentid() const { return m_deploymentid; }
    // The candidate list the grid shows: OrderEmployeelist or OrderEmployeelistDate.
    NamedQuery &candidateList() const { return *m_candidateList; }

    void chooseOffice(qint64 officeid);
    void datesChanged();
    void search(const QString &text);
    void openPrevious(const QModelIndex &index);
    void addWorker();
    void removeWorker();
    void change();
    void done();
    void openActualOffice(const QModelIndex &index);
    void otherEmployee();
    void openFunding();
    // The printed order of deploymentid; an empty layout when no order can be printed.
    report::ReportLayout printLayout();
    void printPreview();

private:
    void buildLayout();
    bool bothDates() const;
    void setPeriodEditable(bool editable);
    void bindCandidates(NamedQuery &list);
    void refreshCandidatesByDate(const QString &value);
    void refreshLines();
    void refreshPrevious();
    QVariant dateParam(const DateBox *box) const;

    TDataCon &m_con;
    DeploymentOrders m_orders;
    NamedQuery m_employees;     // OrderEmployeelist
    NamedQuery m_employeesDate; // OrderEmployeelistDate
    NamedQuery m_final;         // OrderEmployeelistFinal
    NamedQuery m_previousList;  // Prevdepbyoffice
    NamedQuery *m_candidateList;
    QMetaObject::Connection m_candidateColumns;

    QString m_status_all = QStringLiteral("save");
    QString m_check_dup = QStringLiteral("no");
    QString m_search_mode = QStringLiteral("null");
    QString m_deploymentid;
    qint64 m_officeid = 0;
    bool m_changing = false; // "Change" pressed once: the period is being edited

    OfficePicker *m_office = nullptr;
    QTableView *m_previous = nullptr;
    QLabel *m_number = nullptr;
    DateBox *m_dateFrom = nullptr;
    DateBox *m_dateTo = nullptr;
    QLineEdit *m_search = nullptr;
    QTableView *m_candidates = nullptr;
    QTableView *m_lines = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_funding = nullptr;
    QPushButton *m_otherEmployee = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_change = nullptr;
    QPushButton *m_done = nullptr;
};
