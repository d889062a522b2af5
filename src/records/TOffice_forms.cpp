/*
 * Builds the office form, fills it from the stored office in edit mode, and saves or updates what
 * was typed. The Office Type list drives the Main Office list: each type change clears it and, for
 * types that take a main office, refills it with the departments. Typing in the name, short name
 * or code runs the duplicate check, which enables or disables Save, and save() returns early while
 * Save is disabled. entered() gathers the boxes into one Office for both saving and updating.
 */
#include "records/TOffice_forms.h"

#include "db/DataCon.h"
#include "ui/Fields.h"
#include "ui/FormRows.h"
#include "ui/Messages.h"
#include "ui/ScreenRegistry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOffice_forms::TOffice_forms(TDataCon &con, const QString &status_all, qint64 officeid,
                             QWidget *parent)
    : QDialog(parent), m_offices(con), m_status_all(status_all),
      m_officeid(status_all == QLatin1String("edit") ? officeid : 0)
{
    setObjectName(QStringLiteral("TOffice_forms"));
    setWindowTitle(QStringLiteral("Office"));
    setModal(true);
    buildForm();
    if (m_status_all == QLatin1String("edit"))
        load();
}

void TOffice_forms::buildForm()
{
    using W = OfficeLibrary::Widths;
    m_name = Fields::text(this, W::officename);
    m_short = Fields::text(this, W::shortname);
    m_address = Fields::text(this, W::office_address);
    m_contact = Fields::text(this, W::contact_no);
    m_type = Fields::list(this, OfficeLibrary::officeTypes());
    // -1 leaves no type chosen, and the main office list stays disabled until a type that takes
    // one is picked.
    m_type->setCurrentIndex(-1);
    m_main = Fields::list(this);
    m_main->setEnabled(false);
    m_code = Fields::text(this, W::office_code);
    m_first = Fields::text(this, W::headName);
    m_middle = Fields::text(this, W::headName);
    m_last = Fields::text(this, W::headName);
    m_ext = Fields::text(this, W::head_ext);
    m_position = Fields::text(this, W::head_postion);
    m_designation = Fields::text(this, W::head_designation);
    // m_texts lets the width, the cursor reset in load and the clearing after a save reach every
    // text box at once.
    m_texts = {m_name,   m_short, m_address, m_contact,  m_code,       m_first,
               m_middle, m_last,  m_ext,     m_position, m_designation};
    for (QLineEdit *box : m_texts)
        box->setMinimumWidth(340);

    QFormLayout *form = FormRows::form();
    form->addRow(FormRows::heading(QStringLiteral("OFFICE"), this));
    form->addRow(QStringLiteral("Officename : "), m_name);
    form->addRow(QStringLiteral("Shortname : "), m_short);
    form->addRow(QStringLiteral("Address : "), m_address);
    form->addRow(QStringLiteral("Contact No : "), m_contact);
    form->addRow(QStringLiteral("Office Type : "), m_type);
    form->addRow(QStringLiteral("Main Office : "), m_main);
    form->addRow(QStringLiteral("Code : "), m_code);
    form->addRow(FormRows::heading(QStringLiteral("HEAD OF OFFICE"), this));
    form->addRow(QStringLiteral("First Name : "), m_first);
    form->addRow(QStringLiteral("Middle Name : "), m_middle);
    form->addRow(QStringLiteral("Last Name : "), m_last);
    form->addRow(QStringLiteral("Ext. Name : "), m_ext);
    form->addRow(QStringLiteral("Position : "), m_position);
    form->addRow(QStringLiteral("Designation : "), m_designation);

    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 12, 24, 16);
    column->addLayout(form);
    column->addSpacing(10);
    column->addLayout(FormRows::buttons({m_save, cancel}));
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_type, &QComboBox::currentTextChanged, this, &TOffice_forms::typeChanged);
    for (QLineEdit *box : {m_name, m_short, m_code})
        connect(box, &QLineEdit::textChanged, this, &TOffice_forms::checkDuplicate);
    connect(m_save, &QPushButton::clicked, this, &TOffice_forms::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

void TOffice_forms::load()
{
    const std::optional<OfficeLibrary::Office> o = m_offices.office(m_officeid);
    if (!o)
        return;
    m_name->setText(o->officename);
    m_short->setText(o->shortname);
    m_address->setText(o->office_address);
    m_contact->setText(o->contact_no);
    m_code->setText(o->office_code);
    m_first->setText(o->head_fname);
    m_middle->setText(o->head_mname);
    m_last->setText(o->head_lname);
    m_ext->setText(o->head_ext);
    m_position->setText(o->head_postion);
    m_designation->setText(o->head_designation);
    // findText gives -1 for a type not in the list, which leaves no type chosen; a change of index
    // may already have run typeChanged, whose result the next call replaces.
    m_type->setCurrentIndex(m_type->findText(o->office_type));
    // Only a stored Department stands alone (letter case ignored): an office of no type, or of
    // a type not in the list, keeps its main office and can change it.
    showMainOffices(
        o->office_type.compare(OfficeLibrary::officeTypes().first(), Qt::CaseInsensitive) != 0);
    if (m_main->isEnabled() && !o->main_office.isEmpty()) {
        // A department renamed since keeps showing under its stored name, so updating the
        // office does not silently drop it.
        if (m_main->findText(o->main_office) < 0)
            m_main->addItem(o->main_office);
        m_main->setCurrentText(o->main_office);
    }
    // Each box shows the start of its text rather than its end.
    for (QLineEdit *box : m_texts)
        box->setCursorPosition(0);
}

void TOffice_forms::typeChanged(const QString &officeType)
{
    showMainOffices(OfficeLibrary::takesMainOffice(officeType));
}

void TOffice_forms::showMainOffices(bool enabled)
{
    // Clearing on each call drops any main office picked before, so a type change always asks for
    // it again.
    m_main->clear();
    m_main->setEnabled(enabled);
    if (enabled) {
        m_main->addItems(m_offices.departments());
        // No entry is current after the refill, so entered() stores an empty main office until one
        // is picked; a disabled, empty list also gives an empty one.
        m_main->setCurrentIndex(-1);
    }
}

void TOffice_forms::checkDuplicate()
{
    // The two modes compare different boxes; e.g. in edit mode a short name shared with another
    // office does not disable Save.
    const bool duplicate =
        m_status_all == QLatin1String("edit")
            ? m_offices.isDuplicateEdit(m_name->text(), m_code->text(), m_officeid)
            : m_offices.isDuplicateNew(m_name->text(), m_short->text());
    m_save->setEnabled(!duplicate);
    Fields::markDuplicate(m_name, duplicate);
    Fields::markDuplicate(m_short, duplicate);
}

OfficeLibrary::Office TOffice_forms::entered() const
{
    OfficeLibrary::Office o;
    o.officeid = m_officeid;
    o.officename = m_name->text();
    o.shortname = m_short->text();
    o.office_address = m_address->text();
    o.contact_no = m_contact->text();
    o.head_fname = m_first->text();
    o.head_mname = m_middle->text();
    o.head_lname = m_last->text();
    o.head_ext = m_ext->text();
    o.head_postion = m_position->text();
    o.office_type = m_type->currentText();
    o.main_office = m_main->currentText();
    o.head_designation = m_designation->text();
    o.office_code = m_code->text();
    return o;
}

void TOffice_forms::save()
{
    // save() is public, so it checks the button itself: a direct call while a duplicate is shown
    // does nothing.
    if (!m_save->isEnabled())
        return;
    if (m_status_all == QLatin1String("edit")) {
        if (!Messages::ask(this, QStringLiteral("Are you sure you want to update?")))
            return;
        // The update keeps m_officeid as the key and the form closes with accept; the opener is
        // told the same key.
        m_offices.update(entered());
        ScreenRegistry::setChosen(this, {{QStringLiteral("officeid"), m_officeid}});
        accept();
        return;
    }
    if (!Messages::ask(this, QStringLiteral("Are you sure you want to save?")))
        return;
    // The new key comes from save and is what the opener is told; the form stays open and
    // m_officeid stays 0, so the next entry is another new office.
    const qint64 saved = m_offices.save(entered());
    ScreenRegistry::setChosen(this, {{QStringLiteral("officeid"), saved}});
    clearForNext();
}

void TOffice_forms::clearForNext()
{
    // Clearing the name, short name and code runs the duplicate check again for the empty boxes.
    for (QLineEdit *box : m_texts)
        box->clear();
    m_type->setCurrentIndex(-1);
    m_name->setFocus();
}
