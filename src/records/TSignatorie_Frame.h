#pragma once

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "ui/TFrameBaseMenu.h"

class QPushButton;
class QTableView;
class TDataCon;

// "Signatories": the names printed in the signature blocks of the documents, one row per
// role. "Change Signatorie" changes the selected row's name, position and designation.
class TSignatorie_Frame : public TFrameBaseMenu
{
    Q_OBJECT

public:
    explicit TSignatorie_Frame(TDataCon &con, QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    QPushButton *changeButton() const { return m_change; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void changeSignatory();

    TDataCon &m_con;
    NamedQuery m_list;
    QTableView *m_grid;
    QPushButton *m_change;
};
