#pragma once

#include "contracts/WorkforceListings.h"
#include "ui/TFrameBaseMenu.h"

class DateBox;
class QComboBox;
class TDataCon;
namespace report {
class ReportPreview;
}

// "Job Order Workers Report": the workforce listings of a period, shown in the frame's own
// viewer. Closing the "to : " calendar reads the period (six lists, one transaction); "Select : "
// chooses the listing. The viewer's "Cancel" stops a rendering under way.
class TJO_withChargingFrames : public TFrameBaseMenu
{
    Q_OBJECT

public:
    explicit TJO_withChargingFrames(TDataCon &con, QWidget *parent = nullptr);

    QComboBox *selectBox() const { return m_select; }
    DateBox *dateFrom() const { return m_from; }
    DateBox *dateTo() const { return m_to; }
    report::ReportPreview *viewer() const { return m_viewer; }
    const QString &asOf() const { return m_asOf; }

    void choosePeriod();
    void chooseReport();
    ListingReports::Kind kind() const;

private:
    WorkforceListings m_listings;
    QString m_asOf;
    QComboBox *m_select = nullptr;
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    report::ReportPreview *m_viewer = nullptr;
};
