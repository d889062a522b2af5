#pragma once

#include "contracts/ContractReview.h"
#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"

#include <QDialog>

class QPlainTextEdit;
class QTableView;
class TDataCon;

// Attaches library job descriptions ("List of JOB Descriptions", left) to a batch
// (control_cont) and detaches them ("Current Contract Services", right). Each side has a
// read-only memo with the full text of its current row. The library list shows every text when
// the window opens, whatever another screen searched for last.
class TContract_descripForms : public QDialog
{
    Q_OBJECT

public:
    TContract_descripForms(TDataCon &con, const QString &control_cont, QWidget *parent = nullptr);

    QTableView *libraryGrid() const { return m_library; }
    QTableView *attachedGrid() const { return m_attached; }
    QPlainTextEdit *libraryMemo() const { return m_libraryMemo; }

    void attach();
    void detach();

private:
    void refreshAttached();
    static void follow(QTableView *grid, QPlainTextEdit *memo);

    TDataCon &m_con;
    ContractReview m_review;
    QString m_number;
    NamedQuery m_libraryList;
    NamedQuery m_attachedList;
    QTableView *m_library = nullptr;
    QTableView *m_attached = nullptr;
    QPlainTextEdit *m_libraryMemo = nullptr;
    QPlainTextEdit *m_attachedMemo = nullptr;
};
