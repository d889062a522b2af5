/*
 * Runs the basis-setting popup. Each opening reloads the stored basis and shows only the password
 * box. A correct password swaps the box for the checkbox, and each click on the checkbox writes
 * the new basis at once and relabels it. Hiding resets the popup to its password state.
 */
#include "dtr/TGrossPaySetting_Forms.h"

#include "ui/Messages.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TGrossPaySetting_Forms::TGrossPaySetting_Forms(TDataCon &con, qint64 endUserId, QWidget *parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint), m_setting(con), m_endUserId(endUserId)
{
    setObjectName(QStringLiteral("TGrossPaySetting_Forms"));
    auto *layout = new QVBoxLayout(this);
    m_password = new QLineEdit(this);
    m_password->setPlaceholderText(QStringLiteral("Password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // '*'
    m_slider = new QCheckBox(this);
    m_label = new QLabel(this);
    layout->addWidget(m_password);
    layout->addWidget(m_slider);
    layout->addWidget(m_label);
    // The click is handled as the state before it: the handler flips the setting itself.
    connect(m_password, &QLineEdit::returnPressed, this, &TGrossPaySetting_Forms::passwordEntered);
    connect(m_slider, &QCheckBox::clicked, this, &TGrossPaySetting_Forms::sliderClicked);
}

void TGrossPaySetting_Forms::showSetting(int modess)
{
    // Checked means modess 0; any other value shows as "Total Working Days in Month".
    m_slider->setChecked(modess == 0);
    m_label->setText(modess == 0 ? QStringLiteral("22 Days Per Month")
                                 : QStringLiteral("Total Working Days in Month"));
}

void TGrossPaySetting_Forms::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Reads the setting again at every opening, so a change made elsewhere shows up.
    showSetting(m_setting.modess());
    m_slider->hide();
    m_password->clear();
    m_password->show();
    m_password->setFocus();
}

void TGrossPaySetting_Forms::hideEvent(QHideEvent *event)
{
    m_slider->hide();
    m_password->clear();
    m_password->show();
    QDialog::hideEvent(event);
}

void TGrossPaySetting_Forms::passwordEntered()
{
    // A wrong password leaves the text in the box and keeps the checkbox hidden.
    if (!m_setting.checkPassword(m_endUserId, m_password->text())) {
        Messages::warning(this, QStringLiteral("Incorrect Password!"));
        return;
    }
    m_password->clear();
    m_password->hide();
    m_slider->show();
}

void TGrossPaySetting_Forms::sliderClicked()
{
    // After the click the box shows the new state: on is "22 Days Per Month" (modess 0).
    const int modess = m_slider->isChecked() ? 0 : 1;
    // Writes immediately; there is no separate save step.
    m_setting.setModess(m_endUserId, modess);
    showSetting(modess);
}
