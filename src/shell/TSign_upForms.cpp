/*
 * Shows a non-modal sign-up dialog with five boxes. Typing the confirmation compares it with the
 * password, colours the password text red and disables Sign Up while they differ. Sign Up asks the
 * account service to check the fields, warns on missing fields or a taken user name, asks for
 * confirmation, then creates the account using the mode set from outside and hides itself; Cancel
 * only hides it, so the boxes keep their text.
 */
#include "shell/TSign_upForms.h"

#include "ui/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit *box(const QString &hint, QWidget *parent, bool secret = false)
{
    auto *edit = new QLineEdit(parent);
    edit->setPlaceholderText(hint);
    edit->setMinimumWidth(300);
    if (secret)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

TSign_upForms::TSign_upForms(TDataCon &con, QWidget *parent) : QDialog(parent), m_accounts(con)
{
    setObjectName(QStringLiteral("TSign_upForms"));
    setWindowTitle(QStringLiteral("Sign up Form"));
    // Non-modal, so the main window stays usable while the form is open.
    setModal(false);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(28, 20, 28, 20);
    column->setSpacing(10);
    auto *heading = new QLabel(QStringLiteral("Sign Up"), this);
    QFont f = heading->font();
    f.setPointSize(18);
    f.setBold(true);
    heading->setFont(f);
    column->addWidget(heading);
    column->addWidget(
        new QLabel(QStringLiteral("Please fill in this form to create an account"), this));
    m_first = box(QStringLiteral("First Name"), this);
    m_last = box(QStringLiteral("Last Name"), this);
    m_user = box(QStringLiteral("User Name"), this);
    m_password = box(QStringLiteral("Password"), this, true);
    m_confirm = box(QStringLiteral("Confirm Password"), this, true);
    for (QLineEdit *e : {m_first, m_last, m_user, m_password, m_confirm})
        column->addWidget(e);
    auto *buttons = new QHBoxLayout;
    m_signUp = new QPushButton(QStringLiteral("Sign Up"), this);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch(1);
    buttons->addWidget(m_signUp);
    buttons->addWidget(cancel);
    column->addLayout(buttons);

    connect(m_confirm, &QLineEdit::textChanged, this, &TSign_upForms::checkConfirmation);
    connect(m_signUp, &QPushButton::clicked, this, &TSign_upForms::signUp);
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
}

void TSign_upForms::checkConfirmation()
{
    const bool same = m_confirm->text() == m_password->text();
    QPalette p = m_password->palette();
    // The normal colour is taken from the dialog's own palette, so the current skin's text colour
    // returns once the two match.
    p.setColor(QPalette::Text, same ? palette().color(QPalette::Text) : QColor(Qt::red));
    m_password->setPalette(p);
    m_signUp->setEnabled(same);
}

void TSign_upForms::signUp()
{
    const QString first = m_first->text();
    const QString last = m_last->text();
    const QString user = m_user->text();
    const QString password = m_password->text();
    // checkSignUp only checks; nothing is saved until the user answers yes below.
    switch (m_accounts.checkSignUp(first, last, user, password)) {
    case AccountService::SignUpResult::MissingFields:
        Messages::warning(this, QStringLiteral("Just fill up first the fields."),
                          QStringLiteral("Warning"));
        return;
    case AccountService::SignUpResult::Duplicate:
        Messages::warning(this, QStringLiteral("End user is already existed!"),
                          QStringLiteral("Warning"));
        return;
    case AccountService::SignUpResult::Created:
        break;
    }
    // Answering no leaves the form open with everything typed so far.
    if (!Messages::ask(this, QStringLiteral("Are you sure you want to save?"),
                       QStringLiteral("Information")))
        return;
    // Mode 1, set by the log-in frame for a Restricted match, passes true; any other mode passes
    // false.
    m_accounts.signUp(first, last, user, password, m_mode == 1);
    hide();
}
