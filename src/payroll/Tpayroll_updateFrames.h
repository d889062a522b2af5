#pragma once

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "ui/TFrameBaseMenu.h"

class QLineEdit;
class QTableView;
class TDataCon;

// "Payroll Update": this year's finished pay records not yet on a payroll, searched by name;
// a double-click opens the correction window of one.
class Tpayroll_updateFrames : public TFrameBaseMenu
{
    Q_OBJECT

public:
    explicit Tpayroll_updateFrames(TDataCon &con, QWidget *parent = nullptr);

    QLineEdit *searchBox() const { return m_search; }
    QTableView *grid() const { return m_grid; }
    void search(const QString &text);
    void openCorrection();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TDataCon &m_con;
    NamedQuery m_list;
    QLineEdit *m_search = nullptr;
    QTableView *m_grid = nullptr;
};
