#pragma once

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "devices/BioEnrolment.h"
#include "ui/TFrameBaseMenu.h"

class OfficePicker;
class QLineEdit;
class QTableView;
class TDataCon;

// "Biometric ID registration": the workers deployed today, by office or all, searched by the
// start of the surname or first name; a double-click opens the enrolment form.
class TBiometric_idregFrames : public TFrameBaseMenu
{
    Q_OBJECT

public:
    static constexpr char kAllEmployees[] = "ALL EMPLOYEE'S";

    explicit TBiometric_idregFrames(TDataCon &con, QWidget *parent = nullptr);

    OfficePicker *categoryList() const { return m_category; }
    QLineEdit *searchBox() const { return m_search; }
    QTableView *grid() const { return m_grid; }

    void categoryChosen(qint64 officeid);
    void search(const QString &text);
    // Opens the enrolment form for the grid's current row.
    void enrolCurrent();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TDataCon &m_con;
    BioEnrolment m_enrolment;
    NamedQuery m_list;
    OfficePicker *m_category;
    QLineEdit *m_search;
    QTableView *m_grid;
};
