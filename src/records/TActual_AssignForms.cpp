#include "records/TActual_AssignForms.h"

#include "ui/Fields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TActual_AssignForms::TActual_AssignForms(TDataCon &con, qint64 joid, const QString &officename,
                                         QWidget *parent)
    : QDialog(parent), m_offices(con), m_joid(joid)
{
    setObjectName(QStringLiteral("TActual_AssignForms"));
    setWindowTitle(QStringLiteral("Actual Office Assignment"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);

    QStringList names;
    for (const QString &name : m_offices.officeNames())
        names.append(name.trimmed());
    // Only the entry with exactly that name goes; a name not in the list removes nothing.
    const qsizetype own = names.indexOf(officename.trimmed());
    if (own >= 0)
        names.removeAt(own);
    m_office = Fields::list(this, names, QStringLiteral(" "));
    m_office->setMinimumWidth(360);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(QStringLiteral("Office :"), m_office);
    column->addLayout(form);

    auto *buttons = new QHBoxLayout;
    m_select = new QPushButton(QStringLiteral("Select"), this);
    m_null = new QPushButton(QStringLiteral("Null"), this);
    buttons->addStretch(1);
    buttons->addWidget(m_select);
    buttons->addWidget(m_null);
    column->addLayout(buttons);

    connect(m_office, &QComboBox::currentIndexChanged, this,
            [this] { chooseOffice(m_office->currentText()); });
    connect(m_select, &QPushButton::clicked, this, &TActual_AssignForms::selectOffice);
    connect(m_null, &QPushButton::clicked, this, &TActual_AssignForms::clearOffice);
}

void TActual_AssignForms::chooseOffice(const QString &name)
{
    m_officeids = m_offices.officeIdByName(name);
}

void TActual_AssignForms::selectOffice()
{
    if (!m_offices.setActualOffice(m_joid, m_officeids))
        return;
    accept();
}

void TActual_AssignForms::clearOffice()
{
    m_offices.clearActualOffice(m_joid);
    accept();
}
