/*
 * Shows the signatory rows of the Signatories_list query in a grid, with the hidden signatoriesid
 * column as each row's key, and opens the change form for the current row. The list is fetched
 * once when the frame is built and again only after the change form is accepted.
 */
#include "records/TSignatorie_Frame.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "ui/Grids.h"
#include "ui/ScreenRegistry.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TSignatorie_Frame::TSignatorie_Frame(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con),
      m_list(con.catalogue().query(QStringLiteral("Signatories_list")))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    m_grid = Grids::create(this);
    column->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    m_change = new QPushButton(QStringLiteral("Change Signatorie"), this);
    buttons->addStretch(1);
    buttons->addWidget(m_change);
    column->addLayout(buttons);

    m_list.refresh(m_con);
    m_grid->setModel(m_list.model());
    Grids::setColumns(m_grid,
                      {"sig_type", "fullname", "positions", "designations", "signatoriesid"},
                      {"Type", "Signatory", "Position", "Designation"}, {"signatoriesid"});

    connect(m_change, &QPushButton::clicked, this, &TSignatorie_Frame::changeSignatory);
}

void TSignatorie_Frame::changeSignatory()
{
    const QVariant key = Grids::currentValue(m_grid, QStringLiteral("signatoriesid"));
    if (key.isNull())
        return;
    const DialogResult result = ScreenRegistry::execDialog(QStringLiteral("TSignature_changeForms"),
                                                           {{QStringLiteral("Sigid"), key}});
    // The change form accepts only after a change is stored, so closing it without one leaves the
    // grid as it is.
    if (result.accepted)
        m_list.refresh(m_con);
}

void TSignatorie_Frame::resizeEvent(QResizeEvent *event)
{
    TFrameBaseMenu::resizeEvent(event);
    AdjustColumnWidths(m_grid);
}
