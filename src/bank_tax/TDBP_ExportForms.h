#pragma once

#include <QByteArray>
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TDataCon;

// Writes the bank file of a batch: "Please wait. . . .", the progress bar and "Load", with the
// history of the batch's earlier exports below, so a clerk sees whether it was already sent.
class TDBP_ExportForms : public QDialog
{
    Q_OBJECT

public:
    TDBP_ExportForms(TDataCon &con, const QString &files, const QString &dbp_cont,
                     const QByteArray &fingerprint, QWidget *parent = nullptr);

    QPushButton *loadButton() const { return m_load; }
    QProgressBar *progress() const { return m_progress; }
    QTableWidget *historyGrid() const { return m_history; }

    void load();

private:
    void showHistory();

    TDataCon &m_con;
    QString m_files;
    QString m_dbp_cont;
    QByteArray m_fingerprint;
    QLabel *m_wait = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_load = nullptr;
    QTableWidget *m_history = nullptr;
};
