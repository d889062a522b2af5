/*
 * Dialog that adds a time clock or edits one through DeviceRegistry. The constructor builds the
 * widgets and then loads them: first the office list, then, in edit mode, the stored row found by
 * address, whose id becomes m_bioid. Each edit of the address or device number reruns a duplicate
 * query and disables the button while either value is taken. submit checks the text with
 * refusal(), asks for confirmation and writes through add or update, which test for duplicates
 * again themselves.
 */
#include "devices/NewDevice_Form.h"

#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/OfficePicker.h"

#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NewDevice_Form::NewDevice_Form(TDataCon &con, const QString &status_form, const QString &local_ip,
                               QWidget *parent)
    : QDialog(parent), m_registry(con), m_offices(con), m_status_form(status_form),
      m_local_ip(local_ip)
{
    setObjectName(QStringLiteral("NewDevice_Form"));
    setWindowTitle(QStringLiteral("Device"));
    setModal(true);
    buildForm();
    // load must follow buildForm because it fills the widgets buildForm creates.
    load();
}

void NewDevice_Form::buildForm()
{
    // Key filters: the address takes digits and dots, the numbers digits.
    m_ip = Fields::digits(this, 15, QStringLiteral("."));
    m_deviceNo = Fields::digits(this, 9);
    m_port = Fields::digits(this, 5);
    m_key = Fields::digits(this, 10);
    // The key is typed unseen and never shown back: editing leaves it empty, which keeps it.
    m_key->setEchoMode(QLineEdit::Password);
    // isEdit reads m_status_form, which the initialiser list has already set.
    m_key->setPlaceholderText(isEdit() ? QStringLiteral("unchanged") : QStringLiteral("0 = none"));
    m_office = new OfficePicker(this);
    m_office->setEditable(true);
    m_office->completer()->setCompletionMode(QCompleter::PopupCompletion);
    m_office->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    for (QWidget *w : {static_cast<QWidget *>(m_ip), static_cast<QWidget *>(m_office)})
        w->setMinimumWidth(300);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("IP Address"), m_ip);
    form->addRow(QStringLiteral("Device No"), m_deviceNo);
    form->addRow(QStringLiteral("Port No"), m_port);
    form->addRow(QStringLiteral("Office"), m_office);
    form->addRow(QStringLiteral("Comm Key"), m_key);

    m_button = new QPushButton(isEdit() ? QStringLiteral("Edit") : QStringLiteral("Add"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_button);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    column->addLayout(form);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ip, &QLineEdit::textChanged, this, &NewDevice_Form::testIp);
    connect(m_deviceNo, &QLineEdit::textChanged, this, &NewDevice_Form::testNumber);
    connect(m_office, &OfficePicker::officeChosen, this,
            [this](qint64 officeid) { m_localofficeid = officeid; });
    connect(m_button, &QPushButton::clicked, this, &NewDevice_Form::submit);
}

void NewDevice_Form::load()
{
    {
        // Signals are blocked while the list is filled, so officeChosen cannot change
        // m_localofficeid during setup, and a new device keeps officeid 0.
        const QSignalBlocker block(m_office);
        m_office->setOffices(m_offices.officeNames());
        m_office->choose(0);
    }
    if (!isEdit()) {
        m_port->setText(QStringLiteral("4370")); // the clocks' port unless set otherwise
        return;
    }
    const std::optional<DeviceRegistry::Device> d = m_registry.deviceByIp(m_local_ip);
    if (!d)
        return;
    m_localofficeid = d->officeid;
    m_bioid = d->zkteco_deviceid;
    m_port->setText(QString::number(d->zkteco_port));
    m_deviceNo->setText(QString::number(d->zkteco_devicenum));
    {
        const QSignalBlocker block(m_office);
        m_office->choose(d->officeid);
    }
    // The address is set last because its textChanged runs testIp. m_bioid must already hold this
    // row's id so that the device's own row is excluded.
    m_ip->setText(d->zkteco_ipadd);
}

void NewDevice_Form::testIp()
{
    const std::optional<qint64> self = isEdit() ? std::optional<qint64>(m_bioid) : std::nullopt;
    // An empty box never counts as taken. The button stays enabled only while neither test has
    // found a duplicate.
    m_ipTaken = !m_ip->text().isEmpty() && m_registry.ipTaken(m_ip->text(), self);
    Fields::markDuplicate(m_ip, m_ipTaken);
    m_button->setEnabled(!m_ipTaken && !m_numberTaken);
}

void NewDevice_Form::testNumber()
{
    const QString text = m_deviceNo->text();
    const std::optional<qint64> self = isEdit() ? std::optional<qint64>(m_bioid) : std::nullopt;
    bool ok = false;
    const int number = text.toInt(&ok);
    // Text that is not an int, such as an empty box, counts as not taken.
    m_numberTaken = ok && m_registry.numberTaken(number, self);
    Fields::markDuplicate(m_deviceNo, m_numberTaken);
    m_button->setEnabled(!m_ipTaken && !m_numberTaken);
}

void NewDevice_Form::submit()
{
    // submit is public and can be called without a click, so the disabled state is checked here as
    // well.
    if (!m_button->isEnabled())
        return;
    const DeviceRegistry::Input input{m_ip->text(), m_port->text(), m_deviceNo->text(),
                                      m_localofficeid, m_key->text()};
    const QString refusal = DeviceRegistry::refusal(input);
    if (!refusal.isEmpty()) {
        Messages::warning(this, refusal);
        return;
    }
    const QString question = isEdit() ? QStringLiteral("Are you sure you want to update?")
                                      : QStringLiteral("Are you sure you want to add?");
    if (!Messages::ask(this, question))
        return;
    const DeviceRegistry::SaveResult result =
        isEdit() ? m_registry.update(m_bioid, input) : m_registry.add(input);
    if (result == DeviceRegistry::SaveResult::DuplicateIp) {
        Messages::warning(this, QStringLiteral("Another device already has this IP Address."));
        return;
    }
    if (result == DeviceRegistry::SaveResult::DuplicateNumber) {
        Messages::warning(this, QStringLiteral("Another device already has this Device No."));
        return;
    }
    if (result == DeviceRegistry::SaveResult::Missing) {
        Messages::warning(this, QStringLiteral("This device was removed meanwhile."));
        // A vanished row closes the dialog with reject, so the caller does not see a save.
        reject();
        return;
    }
    accept();
}
