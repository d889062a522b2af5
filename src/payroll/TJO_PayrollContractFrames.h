#pragma once

#include "ui/TFrameBaseMenu.h"

#include <QDate>
#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;
class TDataCon;
namespace report {
class ReportPreview;
}

// "Print Time Book and Payroll": a contract's month, with or without bank accounts, printed as
// the plain payroll. Once that document was printed (the print dialog accepted) or saved as
// PDF, its rows are released for a DBP or a No DBP payroll.
class TJO_PayrollContractFrames : public TFrameBaseMenu
{
    Q_OBJECT

public:
    explicit TJO_PayrollContractFrames(TDataCon &con, QWidget *parent = nullptr);

    QComboBox *typeList() const { return m_type; }
    QLineEdit *contractBox() const { return m_contractBox; }
    QPushButton *signatoryButton() const { return m_signatory; }
    report::ReportPreview *preview() const { return m_preview; }

    void openSearch();
    // What the search window chose (the search calls it; tests call it directly).
    void setContract(qint64 contract_ids, const QString &contract_cntrl, const QDate &month);
    void chooseType(const QString &type);
    void changeSignatory();
    // The document shown was printed or saved: its rows are released. Returns how many.
    int releaseShown();

private:
    TDataCon &m_con;
    qint64 m_contract = 0;
    QDate m_month;
    bool m_dbp = true;
    QList<qint64> m_shown; // rows of the document in the preview
    QComboBox *m_type = nullptr;
    QLineEdit *m_contractBox = nullptr;
    QPushButton *m_search = nullptr;
    QPushButton *m_signatory = nullptr;
    report::ReportPreview *m_preview = nullptr;
};
