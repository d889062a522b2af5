/*
 * Builds the recommending-person dialog: five boxes with Save and Cancel on the left, and the
 * Emp_recomList list with a search box and Delete on the right. m_status_all and m_empcomid say
 * which person the boxes edit. editPerson sets them, checkDuplicate uses them to leave that person
 * out of the name check, and save uses them to pick update or insert. The enabled state of Save
 * holds the result of the last name check and is also the guard save reads. After each write or
 * delete the list is reloaded unfiltered.
 */
#include "records/Temp_recomForms.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/Messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using W = Recommenders::Widths;

Temp_recomForms::Temp_recomForms(TDataCon &con, const QString &mode, qint64 empcomid,
                                 QWidget *parent)
    : QDialog(parent), m_con(con), m_recommenders(con),
      m_list(con.catalogue().query(QStringLiteral("Emp_recomList"))),
      m_status_all(QStringLiteral("save"))
{
    setObjectName(QStringLiteral("Temp_recomForms"));
    setWindowTitle(QStringLiteral("Recommending Person"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 16, 20, 16);
    row->setSpacing(20);

    auto *left = new QVBoxLayout;
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_fname = Fields::text(this, W::name);
    m_mname = Fields::text(this, W::name);
    m_lname = Fields::text(this, W::name);
    m_ext = Fields::text(this, W::ext);
    m_position = Fields::text(this, W::position);
    m_fname->setMinimumWidth(260);
    m_ext->setMaximumWidth(90);
    form->addRow(QStringLiteral("First Name"), m_fname);
    form->addRow(QStringLiteral("Middle Name"), m_mname);
    form->addRow(QStringLiteral("Last Name"), m_lname);
    form->addRow(QStringLiteral("Ext"), m_ext);
    form->addRow(QStringLiteral("Position"), m_position);
    left->addLayout(form);
    auto *buttons = new QHBoxLayout;
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    left->addLayout(buttons);
    left->addStretch(1);
    row->addLayout(left);

    auto *right = new QVBoxLayout;
    m_search = Fields::text(this, W::name, QStringLiteral("Search"));
    right->addWidget(m_search);
    m_grid = Grids::create(this);
    m_grid->setMinimumSize(340, 260);
    right->addWidget(m_grid, 1);
    auto *listButtons = new QHBoxLayout;
    m_delete = new QPushButton(QStringLiteral("Delete"), this);
    listButtons->addStretch(1);
    listButtons->addWidget(m_delete);
    right->addLayout(listButtons);
    row->addLayout(right, 1);

    m_list.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_list.refresh(m_con);
    m_grid->setModel(m_list.model());
    Grids::setColumns(m_grid, {"fullname", "emp_recomid"}, {"Fullname"}, {"emp_recomid"});
    m_grid->horizontalHeader()->setStretchLastSection(true);

    // Only the four name parts are checked; the position plays no part in a duplicate.
    for (QLineEdit *name : {m_fname, m_mname, m_lname, m_ext})
        connect(name, &QLineEdit::textChanged, this, &Temp_recomForms::checkDuplicate);
    Fields::onSearch(m_search, this, [this](const QString &text) { search(text); });
    connect(m_grid, &QTableView::doubleClicked, this, [this] {
        const QVariant key = Grids::currentValue(m_grid, QStringLiteral("emp_recomid"));
        // No current row gives a null key, and nothing opens.
        if (!key.isNull())
            editPerson(key.toLongLong());
    });
    connect(m_save, &QPushButton::clicked, this, &Temp_recomForms::save);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_delete, &QPushButton::clicked, this, &Temp_recomForms::deleteSelected);

    // "edit" with a key of 0 or less stays in add mode.
    if (mode == QLatin1String("edit") && empcomid > 0)
        editPerson(empcomid);
}

Recommenders::Person Temp_recomForms::typed() const
{
    return {m_fname->text(), m_mname->text(), m_lname->text(), m_ext->text(), m_position->text()};
}

void Temp_recomForms::editPerson(qint64 key)
{
    // Mode and key are set before the boxes are filled. The checkDuplicate that each setText fires
    // therefore already leaves this person out and does not mark its own name red. If read finds
    // nothing, the form stays in edit mode on this key with the boxes unchanged.
    m_empcomid = key;
    m_status_all = QStringLiteral("edit");
    m_save->setText(QStringLiteral("Update"));
    const std::optional<Recommenders::Person> p = m_recommenders.read(key);
    if (!p)
        return;
    m_fname->setText(p->emp_fname);
    m_mname->setText(p->emp_mname);
    m_lname->setText(p->emp_lname);
    m_ext->setText(p->emp_ext);
    m_position->setText(p->emp_position);
}

void Temp_recomForms::checkDuplicate()
{
    const bool editing = m_status_all == QLatin1String("edit");
    // Example: while editing key 7, person 7 with the same names does not count; while adding, any
    // person with them does.
    const bool duplicate = m_recommenders.isDuplicate(
        typed(), editing ? std::optional<qint64>(m_empcomid) : std::nullopt);
    for (QLineEdit *name : {m_fname, m_mname, m_lname, m_ext})
        Fields::markDuplicate(name, duplicate);
    m_save->setEnabled(!duplicate);
}

void Temp_recomForms::save()
{
    if (!m_save->isEnabled()) // a person with these names exists already
        return;
    const Recommenders::Person person = typed();
    if (m_status_all == QLatin1String("edit")) {
        if (!Messages::ask(this, QStringLiteral("Are you sure you want to update?")))
            return;
        m_recommenders.update(m_empcomid, person);
    } else {
        if (!Messages::ask(this, QStringLiteral("Are you sure you want to save?")))
            return;
        m_recommenders.insert(person);
    }
    // The mode stays: after an update the form is still on the same person.
    refreshAll();
    // Clearing the name boxes fires checkDuplicate again, for empty names.
    for (QLineEdit *box : {m_fname, m_mname, m_lname, m_ext, m_position, m_search})
        box->clear();
}

void Temp_recomForms::deleteSelected()
{
    const QVariant key = Grids::currentValue(m_grid, QStringLiteral("emp_recomid"));
    if (key.isNull())
        return;
    // Workers keep the key of their recommending person: one still named stays.
    if (m_recommenders.isNamedByWorkers(key.toLongLong())) {
        Messages::warning(this, QStringLiteral("Unable to Delete!"));
        return;
    }
    if (!Messages::ask(this, QStringLiteral("Are you sure you want to delete?")))
        return;
    // The earlier check can be outdated by the time of the delete; a Referenced answer from remove
    // gets the same warning.
    if (m_recommenders.remove(key.toLongLong()) == Recommenders::DeleteResult::Referenced)
        Messages::warning(this, QStringLiteral("Unable to Delete!"));
    // The list is reloaded whatever the answer, which drops any filter.
    refreshAll();
}

void Temp_recomForms::search(const QString &text)
{
    // Example: "cruz" becomes "%cruz%", a match anywhere in the name.
    m_list.setParam(QStringLiteral("value"), QLatin1Char('%') + text + QLatin1Char('%'));
    m_list.refresh(m_con);
}

void Temp_recomForms::refreshAll()
{
    // "%" alone matches every person.
    m_list.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_list.refresh(m_con);
}
