/*
 * Declares the funding-library screen. The accessors expose the search box, the grid and the three
 * buttons that the constructor creates. The three public handlers are the ones the buttons run,
 * and they can also be called directly.
 */
#pragma once

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "deployment/FundingLibrary.h"
#include "ui/TFrameBaseMenu.h"

class QLineEdit;
class QPushButton;
class QTableView;
class TDataCon;

// The funding library ("Library" / "Funding Source"): the charges numbered by description,
// searched by the beginning of the description.
class Tfundinglib_Frames : public TFrameBaseMenu
{
    Q_OBJECT

public:
    explicit Tfundinglib_Frames(TDataCon &con, QWidget *parent = nullptr);

    QLineEdit *searchBox() const { return m_search; }
    QTableView *grid() const { return m_grid; }
    QPushButton *newButton() const { return m_new; }
    QPushButton *editButton() const { return m_edit; }
    QPushButton *deleteButton() const { return m_delete; }

    void newCharge();
    void editCharge();
    void deleteCharge();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void search(const QString &text);

    // Held by reference, so the connection must outlive the screen; every refresh goes through it.
    TDataCon &m_con;
    FundingLibrary m_charges;
    NamedQuery m_list;
    // These widget pointers are set in the constructor from the built layout and are uninitialized
    // until then.
    QLineEdit *m_search;
    QPushButton *m_new;
    QPushButton *m_edit;
    QPushButton *m_delete;
    QTableView *m_grid;
};
