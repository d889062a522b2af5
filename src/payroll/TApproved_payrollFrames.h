#pragma once

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "ui/TFrameBaseMenu.h"

class QComboBox;
class QLineEdit;
class QTableView;
class TDataCon;

// "Approved Payroll": the open payrolls of a month, searched by a member's name; a
// double-click opens the approval window of one.
class TApproved_payrollFrames : public TFrameBaseMenu
{
    Q_OBJECT

public:
    explicit TApproved_payrollFrames(TDataCon &con, QWidget *parent = nullptr);

    QComboBox *monthList() const { return m_month; }
    QLineEdit *searchBox() const { return m_search; }
    QTableView *grid() const { return m_grid; }

    void chooseMonth(const QString &monthName);
    void search();
    void openApproval();

private:
    TDataCon &m_con;
    NamedQuery m_list;
    QComboBox *m_month = nullptr;
    QLineEdit *m_search = nullptr;
    QTableView *m_grid = nullptr;
};
