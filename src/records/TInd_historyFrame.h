#pragma once

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "records/WorkerHistory.h"
#include "ui/TFrameBaseMenu.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class TDataCon;

// "Employee's History": a worker's deployments and the contracts made from them. The worker is
// found by name in a pop-up list under the search box; only workers that were ever deployed
// are offered.
class TInd_historyFrame : public TFrameBaseMenu
{
    Q_OBJECT

public:
    explicit TInd_historyFrame(TDataCon &con, QWidget *parent = nullptr);

    QLineEdit *searchBox() const { return m_search; }
    QTableView *popupList() const { return m_popup; }
    QTableView *grid() const { return m_grid; }
    QLabel *nameValue() const { return m_name; }
    QLabel *idValue() const { return m_idNo; }
    QLabel *bioValue() const { return m_bioNo; }
    QLabel *genderValue() const { return m_gender; }
    QLabel *civilStatusValue() const { return m_civilStatus; }
    QLabel *birthDateValue() const { return m_birthDate; }
    QPlainTextEdit *addressBox() const { return m_address; }
    QLabel *photo() const { return m_photo; }

    // Shows the history of this worker (a double-click in the pop-up list).
    void showWorker(qint64 jo_employeeid);
    // Opens the contract of the current history row for changing its rate and dates.
    void openContract();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void search(const QString &text);
    void placePopup();
    void clearProfile();
    void showPhoto(const QByteArray &jpeg);

    TDataCon &m_con;
    WorkerHistory m_history;
    NamedQuery m_rows;
    NamedQuery m_found;
    QLineEdit *m_search;
    QTableView *m_popup;
    QLabel *m_name;
    QLabel *m_idNo;
    QLabel *m_bioNo;
    QLabel *m_gender;
    QLabel *m_civilStatus;
    QLabel *m_birthDate;
    QPlainTextEdit *m_address;
    QLabel *m_photo;
    QTableView *m_grid;
};
