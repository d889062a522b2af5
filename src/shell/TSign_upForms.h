#pragma once

#include "db/AccountService.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TDataCon;

// The sign-up form. Created once and shown modeless: "Cancel" and a successful sign-up only
// hide it, so it keeps its entries between openings.
class TSign_upForms : public QDialog
{
    Q_OBJECT

public:
    explicit TSign_upForms(TDataCon &con, QWidget *parent = nullptr);

    // 0: the next account is unrestricted; 1: it gets the restricted role row.
    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }

    QLineEdit *firstName() const { return m_first; }
    QLineEdit *lastName() const { return m_last; }
    QLineEdit *userName() const { return m_user; }
    QLineEdit *password() const { return m_password; }
    QLineEdit *confirmPassword() const { return m_confirm; }
    QPushButton *signUpButton() const { return m_signUp; }

    void signUp();

private:
    void checkConfirmation();

    AccountService m_accounts;
    int m_mode = 0;
    QLineEdit *m_first;
    QLineEdit *m_last;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QLineEdit *m_confirm;
    QPushButton *m_signUp;
};
