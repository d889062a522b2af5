/*
 * Runs the funding-charge form. It builds the widgets, fills the office and branch lists, and in
 * edit mode loads the stored charge into them. Each change to the description is checked against
 * the other charges, and a duplicate disables saving. The chosen office key and branch code live
 * in m_offid and m_office_of, set by the change handlers or by load. save asks for confirmation,
 * then inserts or updates the charge through FundingLibrary, reports its key to the opener and
 * accepts.
 */
#include "deployment/Tfunding_forms.h"

#include "db/DataCon.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/OfficePicker.h"
#include "ui/ScreenRegistry.h"

#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A several-line box has no length limit of its own: whatever goes past the column's width is
// taken back off where it was typed or pasted.
void boundLength(QPlainTextEdit *box, int maxLength)
{
    // Runs after every edit, typed or pasted. over is the number of characters past the limit. The
    // removal below fires textChanged again, so the lambda repeats until the text fits.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
        const int over = int(box->toPlainText().size()) - maxLength;
        if (over <= 0)
            return;
        QTextCursor cursor = box->textCursor();
        const int end = cursor.position();
        // Selects the over characters just before the cursor, which are the ones just entered.
        // Example: with a limit of 10, pasting until the text is 12 long leaves the cursor at 12,
        // so positions 10 to 12 are removed.
        cursor.setPosition(qMax(0, end - over));
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        // A cursor at 0 (for text set without moving it) has nothing before it, so the excess
        // comes off the end instead. A cursor closer to the start than over removes only what
        // precedes it, and the next pass trims the rest.
        if (!cursor.hasSelection()) {
            cursor.movePosition(QTextCursor::End);
            cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, over);
        }
        cursor.removeSelectedText();
        box->setTextCursor(cursor);
    });
}

} // namespace

Tfunding_forms::Tfunding_forms(TDataCon &con, const QString &status_all, qint64 funding_id,
                               QWidget *parent)
    : QDialog(parent), m_charges(con), m_offices(con), m_status_all(status_all),
      m_funding_id(funding_id)
{
    setObjectName(QStringLiteral("Tfunding_forms"));
    setWindowTitle(QStringLiteral("Funding Source"));
    setModal(true);
    buildForm();
    load();
}

void Tfunding_forms::buildForm()
{
    using W = FundingLibrary::Widths;
    m_fund = new QPlainTextEdit(this);
    m_fund->setTabChangesFocus(true);
    // Three lines of text high, plus room for the frame.
    m_fund->setFixedHeight(m_fund->fontMetrics().lineSpacing() * 3 + 14);
    boundLength(m_fund, W::description);

    m_office = new OfficePicker(this);
    m_office->setEditable(true);
    Fields::bound(m_office->lineEdit(), W::officename);
    // Typing filters the office names into a popup, ignoring case.
    m_office->completer()->setCompletionMode(QCompleter::PopupCompletion);
    m_office->completer()->setCaseSensitivity(Qt::CaseInsensitive);

    m_code = Fields::text(this, W::charge_code);
    // Its text can only be one of the listed branches.
    m_branch = Fields::list(this);

    // The casts give the initializer list a single element type, since the four widgets differ.
    for (QWidget *box : {static_cast<QWidget *>(m_fund), static_cast<QWidget *>(m_office),
                         static_cast<QWidget *>(m_code), static_cast<QWidget *>(m_branch)})
        box->setMinimumWidth(380);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QStringLiteral("Fund"), m_fund);
    form->addRow(QStringLiteral("Office"), m_office);
    form->addRow(QStringLiteral("Account Code"), m_code);
    form->addRow(QStringLiteral("Branch"), m_branch);

    // isEdit reads m_status_all, which the constructor sets before it calls buildForm, so the
    // caption matches the mode.
    m_save = new QPushButton(isEdit() ? QStringLiteral("Update") : QStringLiteral("Save"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_save);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    column->addLayout(form);
    column->addSpacing(8);
    column->addLayout(buttons);
    // The dialog keeps the size of its contents and cannot be resized.
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_fund, &QPlainTextEdit::textChanged, this, &Tfunding_forms::fundChanged);
    connect(m_office, &OfficePicker::officeChosen, this, &Tfunding_forms::officeChanged);
    connect(m_branch, &QComboBox::currentTextChanged, this, &Tfunding_forms::branchChanged);
    connect(m_save, &QPushButton::clicked, this, &Tfunding_forms::save);
}

void Tfunding_forms::load()
{
    m_offid = QVariant();
    {
        // Blocked so that filling the lists fires neither officeChanged nor branchChanged, leaving
        // the keys as set here.
        const QSignalBlocker office(m_office);
        const QSignalBlocker branch(m_branch);
        m_office->setOffices(m_offices.officeNames());
        m_office->choose(0);
        m_branch->addItems(m_charges.branches());
        // Index -1 shows a blank branch until one is picked or loaded.
        m_branch->setCurrentIndex(-1);
    }
    if (!isEdit())
        return;
    const std::optional<FundingLibrary::Charge> c = m_charges.charge(m_funding_id);
    // When the charge no longer exists the form stays blank, but save still takes the update path
    // for m_funding_id.
    if (!c)
        return;
    // The stored keys come with the row: the branch shown is the branch sent back, whether or
    // not the user touches the list.
    const QSignalBlocker office(m_office);
    const QSignalBlocker branch(m_branch);
    // The fund box is not blocked. Setting its text runs fundChanged, which excludes this charge
    // and disables saving if another charge has the same description.
    m_fund->setPlainText(c->description);
    if (!c->officeid.isNull())
        m_office->choose(c->officeid.toLongLong());
    m_code->setText(c->charge_code);
    m_code->setCursorPosition(0);
    // A stored branch that is not in the list gives -1, a blank branch, so save sends no branch
    // code.
    m_branch->setCurrentIndex(m_branch->findText(c->type_of));
    // Assigned directly because the blocked signals did not update them.
    m_offid = c->officeid;
    m_office_of = c->office_of;
}

void Tfunding_forms::fundChanged()
{
    // In edit mode the charge's own row is excluded, so its unchanged description does not count
    // as a duplicate.
    const std::optional<qint64> self =
        isEdit() ? std::optional<qint64>(m_funding_id) : std::nullopt;
    const bool duplicate = m_charges.isDuplicate(m_fund->toPlainText(), self);
    Fields::markDuplicate(m_fund, duplicate);
    // Saving stays disabled until the description is unique again; save() checks this state too.
    m_save->setEnabled(!duplicate);
}

void Tfunding_forms::officeChanged(qint64 officeid)
{
    // A name typed that names no office saves the charge without one.
    m_offid = officeid == 0 ? QVariant() : QVariant(officeid);
}

void Tfunding_forms::branchChanged(const QString &text)
{
    // Ignores the blank text of index -1, so the last code is kept.
    if (text.isEmpty())
        return;
    m_office_of = m_charges.branchCode(text);
}

void Tfunding_forms::save()
{
    const QString description = m_fund->toPlainText();
    // A blank or whitespace-only description, or a duplicate, saves nothing and leaves the dialog
    // open.
    if (description.trimmed().isEmpty() || !m_save->isEnabled())
        return;
    QVariant office_of;
    // A blank branch sends a null branch code, whatever m_office_of holds.
    if (!m_branch->currentText().isEmpty())
        office_of = m_office_of;
    else
        m_office_of = 0;
    // Declining either question leaves the dialog open with its entries as they are.
    if (!isEdit()) {
        if (Messages::ask(this, QStringLiteral("Are you sure you want to save?"), {},
                          QMessageBox::Information)) {
            // The insert returns the new charge's key, and that key is what gets reported.
            const qint64 saved = m_charges.save(description, m_offid, m_code->text(), office_of);
            ScreenRegistry::setChosen(this, {{QStringLiteral("fundingid"), saved}});
            accept();
        }
    } else if (Messages::ask(this, QStringLiteral("Are you sure you want to update?"), {},
                             QMessageBox::Information)) {
        m_charges.update(m_funding_id, description, m_offid, m_code->text(), office_of);
        ScreenRegistry::setChosen(this, {{QStringLiteral("fundingid"), m_funding_id}});
        accept();
    }
}
