#pragma once

#include "bank_tax/EmployerAccount.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TDataCon;

// The employer's account at the bank: "Account Name : " and "Account Number : " (digits only,
// at most 10), saved with "Save" (no row yet) or "Update".
class TDBP_EmployerForms : public QDialog
{
    Q_OBJECT

public:
    explicit TDBP_EmployerForms(TDataCon &con, QWidget *parent = nullptr);

    QLineEdit *nameBox() const { return m_name; }
    QLineEdit *numberBox() const { return m_number; }
    QPushButton *saveButton() const { return m_save; }

    void save();

private:
    TDataCon &m_con;
    EmployerAccount::Account m_shown;
    bool m_numberTyped = false;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_number = nullptr;
    QPushButton *m_save = nullptr;
};
