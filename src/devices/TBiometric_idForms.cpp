/*
 * Shows one worker's time-clock number in an editable box, which can be typed, proposed by the
 * enrolment store or reset to 0. Every change of the box goes through bioChanged, which asks
 * BioEnrolment whether another worker holds the number and enables Update only when it does not.
 * Update writes the number through BioEnrolment and closes the dialog, unless the store reports
 * the number taken in the meantime.
 */
#include "devices/TBiometric_idForms.h"

#include "ui/Fields.h"
#include "ui/Messages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TBiometric_idForms::TBiometric_idForms(TDataCon &con, qint64 jo_employeeid, const QString &fullname,
                                       qint64 jo_employee_bio, QWidget *parent)
    : QDialog(parent), m_enrolment(con), m_jo_employeeid(jo_employeeid),
      m_name(new QLabel(fullname, this)), m_bio(Fields::digits(this, 18)),
      m_check(new QCheckBox(QStringLiteral("Check available ID"), this)),
      m_update(new QPushButton(QStringLiteral("Update"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("TBiometric_idForms"));
    setWindowTitle(QStringLiteral("Biometric ID"));
    setModal(true);
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Employee name : "), m_name);
    form->addRow(QStringLiteral("Biometric ID : "), m_bio);
    form->addRow(QString(), m_check);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_update);
    buttons->addWidget(m_cancel);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    column->addLayout(form);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_bio, &QLineEdit::textChanged, this, &TBiometric_idForms::bioChanged);
    connect(m_check, &QCheckBox::toggled, this, &TBiometric_idForms::checkToggled);
    connect(m_update, &QPushButton::clicked, this, &TBiometric_idForms::update);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Set last, after the connections, so that bioChanged runs on the starting number and a number
    // already held by someone else opens red with Update disabled.
    m_bio->setText(QString::number(jo_employee_bio));
}

void TBiometric_idForms::bioChanged(const QString &text)
{
    // Never empty: an emptied box means no number.
    if (text.isEmpty()) {
        // Setting "0" emits textChanged again, so the check runs once on "0" in that nested call;
        // returning here avoids a second check.
        m_bio->setText(QStringLiteral("0"));
        return;
    }
    const bool taken = m_enrolment.numberTaken(text.toLongLong(), m_jo_employeeid);
    Fields::markDuplicate(m_bio, taken);
    m_update->setEnabled(!taken);
}

void TBiometric_idForms::checkToggled(bool checked)
{
    // Either text passes through bioChanged, so a proposed number is tested like a typed one;
    // unticking puts back 0, not the number shown before.
    m_bio->setText(checked ? QString::number(m_enrolment.proposal()) : QStringLiteral("0"));
}

void TBiometric_idForms::update()
{
    // update is public and can be called directly, so the button's enabled state is checked here
    // as the gate.
    if (!m_update->isEnabled())
        return;
    if (m_enrolment.update(m_jo_employeeid, m_bio->text().toLongLong()) ==
        BioEnrolment::Result::Taken) {
        // Another clerk gave the number to someone else since it was tested.
        Messages::warning(this, QStringLiteral("This Biometric ID was just given to another "
                                               "employee. Please choose another."));
        // Re-running the check marks the box red and disables Update for the number that is now
        // taken.
        bioChanged(m_bio->text());
        return;
    }
    // Any result other than Taken closes the dialog as accepted.
    accept();
}
