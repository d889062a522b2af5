#pragma once

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "ui/TFrameBaseMenu.h"

#include <QByteArray>
#include <QDate>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;
class TDataCon;
namespace report {
class ReportPreview;
}

// "Payroll template": approved payrolls of a month put into numbered bank batches, the DBP
// report and the treasury list of a batch, and the bank file.
class TDBP_PayrollFrames : public TFrameBaseMenu
{
    Q_OBJECT

public:
    explicit TDBP_PayrollFrames(TDataCon &con, QWidget *parent = nullptr);

    QComboBox *monthBox() const { return m_month; }
    QTableView *approvedGrid() const { return m_approved; }
    QTableView *batchGrid() const { return m_batchList; }
    QLabel *batchLabel() const { return m_batchLabel; }
    QComboBox *reportBox() const { return m_report; }
    QPushButton *exportButton() const { return m_export; }
    report::ReportPreview *viewer() const { return m_viewer; }
    QString batchNumber() const { return m_batch; }
    QString date_string() const { return m_date_string; }

    void chooseMonth(const QString &monthName);
    // The batch menu's items.
    void createBatch();
    void updateBatch();
    void employerAccount();
    void showBatch(const QString &number);
    // The two arrows.
    void addSelected();
    void removeSelected();
    // "DBP" (0) or "Treasury" (1).
    void chooseReport(int index);
    void exportFile();

    // Tests answer the save dialog.
    using FileChooser = std::function<QString()>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

private:
    NamedQuery &approvedList(TDataCon &con);
    QWidget *buildLists();
    QWidget *buildReports();
    void openBatchMenu();
    void refreshLists();

    TDataCon &m_con;
    // Kept only while the payroll subsystem's list is not in this build: an empty list.
    std::unique_ptr<NamedQuery> m_noApprovedList;
    NamedQuery m_approvedList;
    NamedQuery m_batchPayrolls;
    QString m_date_string;
    QString m_batch;
    QByteArray m_shownFingerprint; // the batch as the DBP report showed it
    FileChooser m_chooseFile;
    QComboBox *m_month = nullptr;
    QTableView *m_approved = nullptr;
    QLabel *m_batchLabel = nullptr;
    QToolButton *m_menuButton = nullptr;
    QToolButton *m_add = nullptr;
    QToolButton *m_remove = nullptr;
    QTableView *m_batchList = nullptr;
    QComboBox *m_report = nullptr;
    QPushButton *m_export = nullptr;
    report::ReportPreview *m_viewer = nullptr;
};
