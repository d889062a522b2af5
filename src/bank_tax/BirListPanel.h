#pragma once

#include "db/NamedQuery.h"
#include <QWidget>

class QLineEdit;
class QTableView;
class TDataCon;

// This year's contracted workers with their TIN and BIR year (BIR_list), searched by the
// beginning of a first or last name, odd rows shaded. A double-click opens the worker's record
// window and refreshes the list afterwards. Shown by the "BIR Records" frame and the
// "BIR/CTC Records" window alike.
class BirListPanel : public QWidget
{
    Q_OBJECT

public:
    explicit BirListPanel(TDataCon &con, QWidget *parent = nullptr);

    QLineEdit *searchBox() const { return m_search; }
    QTableView *grid() const { return m_grid; }

    void search(const QString &text);
    void openRecord();
    void refresh();
    void fitColumns();

private:
    TDataCon &m_con;
    NamedQuery m_list;
    QLineEdit *m_search = nullptr;
    QTableView *m_grid = nullptr;
};
