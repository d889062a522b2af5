#pragma once

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "records/Recommenders.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;
class TDataCon;

// The recommending persons: a form to add one (mode "save") or change one (mode "edit"), and
// the list of all of them with a search box and a delete button. A double-click in the list
// opens that person for editing. The worker form opens it with its "+" button.
class Temp_recomForms : public QDialog
{
    Q_OBJECT

public:
    // mode "edit" with a key opens that person for editing; anything else adds new persons.
    Temp_recomForms(TDataCon &con, const QString &mode, qint64 empcomid = 0,
                    QWidget *parent = nullptr);

    const QString &status_all() const { return m_status_all; }
    qint64 empcomid() const { return m_empcomid; }

    QLineEdit *firstName() const { return m_fname; }
    QLineEdit *middleName() const { return m_mname; }
    QLineEdit *lastName() const { return m_lname; }
    QLineEdit *extension() const { return m_ext; }
    QLineEdit *position() const { return m_position; }
    QLineEdit *searchBox() const { return m_search; }
    QTableView *grid() const { return m_grid; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *deleteButton() const { return m_delete; }

    // Opens the person with this key for editing (a double-click on a row).
    void editPerson(qint64 key);
    // "Save" / "Update", after the question.
    void save();
    // Deletes the selected person, after the question, unless a worker names it.
    void deleteSelected();

private:
    Recommenders::Person typed() const;
    void checkDuplicate();
    void search(const QString &text);
    void refreshAll();

    TDataCon &m_con;
    Recommenders m_recommenders;
    NamedQuery m_list;
    QString m_status_all;
    qint64 m_empcomid = 0;
    QLineEdit *m_fname;
    QLineEdit *m_mname;
    QLineEdit *m_lname;
    QLineEdit *m_ext;
    QLineEdit *m_position;
    QLineEdit *m_search;
    QTableView *m_grid;
    QPushButton *m_save;
    QPushButton *m_cancel;
    QPushButton *m_delete;
};
