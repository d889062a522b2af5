#pragma once

#include "contracts/ContractBatches.h"
#include "contracts/ContractReview.h"
#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "report/ReportLayout.h"
#include "ui/TFrameBaseMenu.h"

class OfficePicker;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class TDataCon;
class Tcontact_hintFrames;

// What "New Contracts" and "View Contracts" share: the candidate list of a deployment order
// (Contract_depEmplist) with its search box, hint and money-green rows, the batch's lines
// (Contract_finalList) with the line editor, the arrows, "Rate", "Job Descriptions",
// "Recommending Approval" and the printed contract.
//
// The frame keeps officeid and fundid of its own; the batch shown is the number after
// "Contract Number :" ("#" before there is one).
class ContractBatchFrame : public TFrameBaseMenu
{
    Q_OBJECT

public:
    ContractBatchFrame(TDataCon &con, const QString &objectName, QWidget *parent = nullptr);

    OfficePicker *officeList() const { return m_office; }
    QComboBox *fundingList() const { return m_funding; }
    QLabel *numberLabel() const { return m_number; }
    QLabel *deploymentLabel() const { return m_deploymentNumber; }
    QLineEdit *searchBox() const { return m_search; }
    QTableView *candidateGrid() const { return m_candidates; }
    QTableView *lineGrid() const { return m_lines; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    QPushButton *rateButton() const { return m_rate; }
    QPushButton *jobDescriptionsButton() const { return m_jobDescriptions; }
    QPushButton *recommendButton() const { return m_recommend; }
    QPushButton *printButton() const { return m_print; }
    Tcontact_hintFrames *hint() const { return m_hint; }
    qint64 officeId() const { return m_officeid; }
    qint64 fundId() const { return m_fundid; }

    void chooseCharge(const QString &description);
    void searchEmployee(const QString &text);
    void openLine(const QModelIndex &index);
    void openRate();
    void openJobDescriptions();
    // The printed contract of the number shown; empty when there is none to print.
    report::ReportLayout printLayout();
    void print();
    // Shows the hint of a candidate row under the mouse (a row other than the last one).
    void hoverCandidate(const QModelIndex &index, const QPoint &globalMouse);

protected:
    QString number() const;
    bool hasNumber() const;
    void refreshCandidates(qint64 deployid);
    void refreshLines();
    // Opens the recommender form for the batch and updates the link's caption.
    void recommend(qint64 contract_ids);
    void showRecommender(qint64 contract_ids);
    void removeLine(bool fromNewContracts);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The shared widgets, created here; each frame places them in its layout.
    void createWidgets(const QString &rateCaption);
    // left | search row over the candidates | arrows | the batch's lines.
    QLayout *listsRow(QWidget *left, QLayout *searchRow);
    // The link on the left, then the print button (made here), "Rate", "Job Descriptions".
    QLayout *buttonsRow(const QString &printCaption);

    TDataCon &m_con;
    ContractBatches m_batches;
    ContractReview m_review;
    NamedQuery m_orderList;     // Contract_depcontlist
    NamedQuery m_candidateList; // Contract_depEmplist
    NamedQuery m_lineList;      // Contract_finalList
    qint64 m_officeid = 0;
    qint64 m_fundid = 0;
    qint64 m_deployid = 0;
    int m_CurrentRow = -1;

    OfficePicker *m_office = nullptr;
    QComboBox *m_funding = nullptr;
    QLabel *m_number = nullptr;
    QLabel *m_deploymentNumber = nullptr;
    QLineEdit *m_search = nullptr;
    QTableView *m_candidates = nullptr;
    QTableView *m_lines = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_rate = nullptr;
    QPushButton *m_jobDescriptions = nullptr;
    QPushButton *m_recommend = nullptr;
    QPushButton *m_print = nullptr;
    Tcontact_hintFrames *m_hint = nullptr;
};
