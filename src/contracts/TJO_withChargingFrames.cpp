/*
 * Shows one of three workforce listings for a chosen period in an embedded report preview.
 * choosePeriod asks WorkforceListings to read the period and keeps the returned key in m_asOf.
 * chooseReport lays out the listing picked in the combo, using the data stored under that key.
 * Changing the combo only lays out data already read again; only a change of the end date reads
 * the period again.
 */
#include "contracts/TJO_withChargingFrames.h"

#include "report/ReportPreview.h"
#include "ui/AppState.h"
#include "ui/DateBox.h"
#include "ui/Fields.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TJO_withChargingFrames::TJO_withChargingFrames(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_listings(con)
{
    setObjectName(QStringLiteral("TJO_withChargingFrames"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(12, 12, 12, 12);
    auto *row = new QHBoxLayout;
    m_select = Fields::list(this, {QStringLiteral("JO with Charging"),
                                   QStringLiteral("JO by Office"), QStringLiteral("Active JO")});
    m_from = new DateBox(this);
    m_to = new DateBox(this);
    row->addWidget(new QLabel(QStringLiteral("Select : "), this));
    row->addWidget(m_select);
    row->addSpacing(20);
    row->addWidget(new QLabel(QStringLiteral("From : "), this));
    row->addWidget(m_from);
    row->addWidget(new QLabel(QStringLiteral("to : "), this));
    row->addWidget(m_to);
    row->addStretch(1);
    page->addLayout(row);
    m_viewer = new report::ReportPreview(this);
    m_viewer->setCancelVisible(true);
    page->addWidget(m_viewer, 1);

    // Until a period is chosen the lists are empty (both dates NULL).
    m_listings.choosePeriod({}, {});
    // Draws the selected listing at once, so the viewer is not blank when the frame opens.
    chooseReport();
    // Only the end date is connected, so changing just the start date reads nothing until the end
    // date changes.
    connect(m_to, &DateBox::changed, this, &TJO_withChargingFrames::choosePeriod);
    connect(m_select, &QComboBox::currentIndexChanged, this, &TJO_withChargingFrames::chooseReport);
}

ListingReports::Kind TJO_withChargingFrames::kind() const
{
    // The indexes follow the order of the three items given to Fields::list; any other index,
    // including -1, falls to the charging listing.
    switch (m_select->currentIndex()) {
    case 1:
        return ListingReports::Kind::Office;
    case 2:
        return ListingReports::Kind::Active;
    default:
        return ListingReports::Kind::Charging;
    }
}

void TJO_withChargingFrames::choosePeriod()
{
    // A half-typed date is no period yet; an empty one is (the listings then show nothing).
    if (!m_from->isValid() || !m_to->isValid())
        return;
    QProgressBar *bar = AppState::progressBar();
    if (bar) {
        // A 0..0 range puts the bar in busy mode while the period is read; chooseReport hides it
        // again.
        bar->setRange(0, 0);
        bar->show();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The override cursor is restored on both paths before the exception is rethrown, so a failed
    // read does not leave the wait cursor behind.
    try {
        // m_asOf only changes when the read succeeds, so after a failure the viewer keeps the
        // previous period's key.
        m_asOf = m_listings.choosePeriod(m_from->value(), m_to->value());
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    chooseReport();
}

void TJO_withChargingFrames::chooseReport()
{
    if (QProgressBar *bar = AppState::progressBar())
        bar->hide();
    m_viewer->setReport(ListingReports::layout(kind(), m_listings.data(m_asOf)));
}
