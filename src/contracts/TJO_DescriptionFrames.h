#pragma once

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "ui/TFrameBaseMenu.h"

class QLineEdit;
class QPushButton;
class QTableView;
class TDataCon;

// "JOB Descriptions": the library of job-description texts, searched by their beginning, with
// "New Job Description" and "Edit Job Description". Texts are never deleted.
class TJO_DescriptionFrames : public TFrameBaseMenu
{
    Q_OBJECT

public:
    explicit TJO_DescriptionFrames(TDataCon &con, QWidget *parent = nullptr);

    QLineEdit *searchBox() const { return m_search; }
    QTableView *grid() const { return m_grid; }
    QPushButton *newButton() const { return m_new; }
    QPushButton *editButton() const { return m_edit; }

    void search(const QString &text);
    void newDescription();
    void editDescription();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TDataCon &m_con;
    NamedQuery m_list;
    QLineEdit *m_search = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_new = nullptr;
    QPushButton *m_edit = nullptr;
};
