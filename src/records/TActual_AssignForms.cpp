/*
 * Builds a dialog with an office list and two buttons for the worker joid. The list leaves out
 * officeid and shows trimmed names. Select writes the chosen office through OfficeAssignment and
 * closes only when the write succeeds. Null clears the actual office and closes.
 */
#include "records/TActual_AssignForms.h"

#include "ui/FormRows.h"
#include "ui/OfficePicker.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

TActual_AssignForms::TActual_AssignForms(TDataCon &con, qint64 joid, qint64 officeid,
                                         QWidget *parent)
    : QDialog(parent), m_assignment(con), m_joid(joid)
{
    setObjectName(QStringLiteral("TActual_AssignForms"));
    setWindowTitle(QStringLiteral("Actual Office Assignment"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);

    // Every office but the worker's deployment office (none left out for office 0).
    OfficeNames offices = OfficeLibrary(con).officeNamesExcept(officeid);
    // Only the names shown are trimmed; each office keeps its key.
    for (OfficeName &office : offices)
        office.officename = office.officename.trimmed();
    m_office = new OfficePicker(this);
    m_office->setOffices(offices);
    m_office->setMinimumWidth(360);
    column->addLayout(FormRows::row(QStringLiteral("Office :"), m_office));
    m_select = new QPushButton(QStringLiteral("Select"), this);
    m_null = new QPushButton(QStringLiteral("Null"), this);
    column->addLayout(FormRows::buttons({m_select, m_null}));

    connect(m_select, &QPushButton::clicked, this, &TActual_AssignForms::selectOffice);
    connect(m_null, &QPushButton::clicked, this, &TActual_AssignForms::clearOffice);
}

void TActual_AssignForms::selectOffice()
{
    // On a false result accept() is skipped, so the user can choose again or cancel.
    if (!m_assignment.setActualOffice(m_joid, m_office->officeid()))
        return;
    accept();
}

void TActual_AssignForms::clearOffice()
{
    // Null closes the dialog whatever clearActualOffice returns.
    m_assignment.clearActualOffice(m_joid);
    accept();
}
