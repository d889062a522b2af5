#pragma once

#include "db/AccountService.h"
#include "shell/SetupPairs.h"
#include "ui/TFrameBaseMenu.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TDataCon;
class TSign_upForms;

// The log-in frame shown at start-up and after "Log-out".
class TLogin_Frames : public TFrameBaseMenu
{
    Q_OBJECT

public:
    TLogin_Frames(TDataCon &con, SetupPairs pairs, TSign_upForms *signUp,
                  QWidget *parent = nullptr);

    // Checks the account; on success hides the boxes and emits loggedIn, otherwise warns.
    void log_on(const QString &username, const QString &password);
    // The part of a successful log-in that follows the check: boxes hidden, loggedIn emitted.
    void completeLogIn(const AccountService::Account &account);

    QLineEdit *userBox() const { return m_user; }
    QLineEdit *passwordBox() const { return m_password; }
    QPushButton *logInButton() const { return m_logIn; }
    QLabel *signUpLink() const { return m_signUpLink; }

signals:
    void loggedIn(const AccountService::Account &account);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void detectSetupPair();
    void openSignUp();
    void centre();

    AccountService m_accounts;
    SetupPairs m_pairs;
    TSign_upForms *m_signUp;
    QWidget *m_panel;
    QWidget *m_fields;
    QLabel *m_title;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QPushButton *m_logIn;
    QLabel *m_signUpLink;
};
