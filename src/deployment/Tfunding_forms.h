#pragma once

#include "deployment/FundingLibrary.h"
#include "records/OfficeLibrary.h"

#include <QDialog>
#include <QVariant>

class OfficePicker;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDataCon;

// Adds a funding charge, or edits one (mode "edit", the charge funding_id). Opened from the
// funding library, and for new charges from the deployment and new-contract screens. The
// charge saved is reported to the opener (ScreenRegistry::setChosen, "fundingid"), which
// reloads its own lists of charges.
class Tfunding_forms : public QDialog
{
    Q_OBJECT

public:
    Tfunding_forms(TDataCon &con, const QString &status_all, qint64 funding_id = 0,
                   QWidget *parent = nullptr);

    bool isEdit() const { return m_status_all == QLatin1String("edit"); }
    // Key of the chosen office, NULL when none; code of the chosen branch, NULL when none.
    const QVariant &offid() const { return m_offid; }
    const QVariant &office_of() const { return m_office_of; }

    QPlainTextEdit *fundBox() const { return m_fund; }
    OfficePicker *officeList() const { return m_office; }
    QLineEdit *accountCodeBox() const { return m_code; }
    QComboBox *branchList() const { return m_branch; }
    QPushButton *saveButton() const { return m_save; }

    void save();

private:
    void buildForm();
    void load();
    void fundChanged();
    void officeChanged(qint64 officeid);
    void branchChanged(const QString &text);

    FundingLibrary m_charges;
    OfficeLibrary m_offices;
    QString m_status_all;
    qint64 m_funding_id;
    QVariant m_offid;
    QVariant m_office_of;
    QPlainTextEdit *m_fund = nullptr;
    OfficePicker *m_office = nullptr;
    QLineEdit *m_code = nullptr;
    QComboBox *m_branch = nullptr;
    QPushButton *m_save = nullptr;
};
