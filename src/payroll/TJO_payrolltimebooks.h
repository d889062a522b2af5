#pragma once

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "payroll/PayrollTimeBook.h"
#include "ui/TFrameBaseMenu.h"

#include <QDate>
#include <QPointer>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class TDataCon;
class TMore_ContractForms;
namespace report {
class ReportPreview;
}

// "Time Book and Payroll": the month's records of a funding charge, numbered payrolls of that
// charge and month, the contracts ready to add, the members of the current payroll and its
// documents in the preview. Every action goes through PayrollTimeBook; the lists refresh after.
class TJO_payrolltimebooks : public TFrameBaseMenu
{
    Q_OBJECT

public:
    explicit TJO_payrolltimebooks(TDataCon &con, QWidget *parent = nullptr);
    ~TJO_payrolltimebooks() override;

    QComboBox *chargeList() const { return m_charge; }
    QComboBox *monthList() const { return m_month; }
    QComboBox *typeList() const { return m_type; }
    QComboBox *documentList() const { return m_document; }
    QLabel *countLabel() const { return m_count; }
    QLabel *numberLabel() const { return m_number; }
    QPushButton *createButton() const { return m_create; }
    QPushButton *salariesButton() const { return m_salaries; }
    QTableView *recordGrid() const { return m_records; }
    QTableView *memberGrid() const { return m_members; }
    QTableView *payrollGrid() const { return m_payrolls; }
    QTableView *unofferedGrid() const { return m_unoffered; }
    report::ReportPreview *preview() const { return m_preview; }

    void chooseCharge(const QString &description);
    void chooseMonth(const QString &monthName);
    void chooseType();
    void create();
    // The arrow beside the count: the contract picker; returns what "Add" in it did.
    void openPicker();
    // "Add" in the picker for that contract (the picker calls it).
    void addContract(qint64 contract_ids);
    void removeMember();
    void openPayroll(qint64 payroll_listids, const QString &number);
    void chooseDocument(const QString &document);
    // A contract of a multi-contract payroll, from the contract list window.
    void showContract(qint64 contract_ids);
    int payrollType() const; // 1 DBP, 0 No DBP

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildLayout();
    void refreshRecords();
    void refreshMembers();
    void refreshPayrolls();
    void refreshCount();
    void enableCreate();
    void showPayrollDocument(qint64 contract_ids);

    TDataCon &m_con;
    PayrollTimeBook m_book;
    NamedQuery m_recordList;
    NamedQuery m_memberList;
    NamedQuery m_payrollList;
    NamedQuery m_unofferedList;
    qint64 m_chargingid = 0;
    QVariant m_officeid;
    QDate m_monthDate; // dt1, fulldate
    qint64 m_controlid = 0;
    int m_readyCount = 0;
    QComboBox *m_charge = nullptr;
    QComboBox *m_month = nullptr;
    QComboBox *m_type = nullptr;
    QComboBox *m_document = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_number = nullptr;
    QPushButton *m_picker = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_create = nullptr;
    QPushButton *m_salaries = nullptr;
    QTableView *m_records = nullptr;
    QTableView *m_members = nullptr;
    QTableView *m_payrolls = nullptr;
    QTableView *m_unoffered = nullptr;
    report::ReportPreview *m_preview = nullptr;
    QPointer<TMore_ContractForms> m_contracts;
    QMetaObject::Connection m_printWhenReady; // "DTR": the print dialog once the pages show
};
