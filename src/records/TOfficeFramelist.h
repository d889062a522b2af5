#pragma once

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "records/OfficeLibrary.h"
#include "ui/TFrameBaseMenu.h"

class QLineEdit;
class QPushButton;
class QTableView;
class TDataCon;

// The office library ("Library" / "Office"): every office by name, searched by any part of
// the name, with the buttons that add, edit and delete an office.
class TOfficeFramelist : public TFrameBaseMenu
{
    Q_OBJECT

public:
    explicit TOfficeFramelist(TDataCon &con, QWidget *parent = nullptr);

    QLineEdit *searchBox() const { return m_search; }
    QTableView *grid() const { return m_grid; }
    QPushButton *newButton() const { return m_new; }
    QPushButton *updateButton() const { return m_update; }
    QPushButton *deleteButton() const { return m_delete; }

    void newOffice();
    void updateOffice();
    void deleteOffice();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void openForm(const QVariantMap &args);
    void search(const QString &text);

    TDataCon &m_con;
    OfficeLibrary m_offices;
    NamedQuery m_list;
    QLineEdit *m_search;
    QPushButton *m_new;
    QPushButton *m_update;
    QPushButton *m_delete;
    QTableView *m_grid;
};
