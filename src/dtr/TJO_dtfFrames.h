/*
 * Declares the daily time record screen: a frame that owns one DtrComputation by value and a
 * NamedQuery for the worker list, and keeps a reference to the connection, which must outlive it.
 * buildLayout creates every widget and popup pointer, which all start null, so the accessors
 * return null until it has run. User actions enter through the public handlers for month, search,
 * worker, row, period, deduct, override, day, Custom and Done. showView puts a DtrView on the
 * widgets and clearFigures empties them. refusedShown takes an action as a std::function and
 * returns a bool.
 */
#pragma once

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "dtr/DtrComputation.h"
#include "ui/TFrameBaseMenu.h"

class DtrDayGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDataCon;
class TGrossPaySetting_Forms;
class TSemiMonthly_Forms;
class Update_timeForm;

// "DAILY TIME RECORD": a month and a worker chosen, the worker's open period day by day with
// the tentative pay ("TENTATIVE COMPUTATION OF SALARIES AND WAGES"), corrections of a day,
// another period, contributions deducted and "Done". Every figure comes from DtrComputation,
// one transaction per action.
class TJO_dtfFrames : public TFrameBaseMenu
{
    Q_OBJECT

public:
    TJO_dtfFrames(TDataCon &con, qint64 endUserId, QWidget *parent = nullptr);
    ~TJO_dtfFrames() override;

    DtrComputation &computation() { return m_dtr; }
    QComboBox *monthBox() const { return m_month; }
    QLineEdit *searchBox() const { return m_search; }
    QLabel *marker() const { return m_marker; }
    QTableView *grid() const { return m_grid; }
    QLabel *nameLabel() const { return m_name; }
    QLineEdit *periodBox() const { return m_period; }
    QPushButton *customButton() const { return m_custom; }
    QLineEdit *workingDaysBox() const { return m_workingDays; }
    QCheckBox *overrideBox() const { return m_override; }
    QLineEdit *dayCountBox() const { return m_dayCount; }
    QLineEdit *dailyRateBox() const { return m_dailyRate; }
    QLineEdit *absentBox() const { return m_absent; }
    QLineEdit *tardyBox() const { return m_tardy; }
    QLabel *grossLabel() const { return m_gross; }
    // i indexes a three-entry array with no check, so it must be 0, 1 or 2, in the order
    // buildLayout adds the boxes.
    QLineEdit *contributionBox(int i) const
    {
        return m_contribution[i];
    } // Pag-Ibig, PhilHealth, SSS
    // Shares its index with contributionBox: button i sits on the same form row as box i.
    QPushButton *deductButton(int i) const { return m_deduct[i]; }
    QLineEdit *taxBox() const { return m_tax; }
    QLabel *totalDeductionLabel() const { return m_totalDeduction; }
    QLabel *netPayLabel() const { return m_netPay; }
    QPushButton *doneButton() const { return m_done; }
    QPushButton *settingsButton() const { return m_settings; }
    DtrDayGrid *dayGrid() const { return m_days; }
    Update_timeForm *correctionPopup() const { return m_correction; }
    TSemiMonthly_Forms *periodPopup() const { return m_periodPopup; }
    TGrossPaySetting_Forms *settingPopup() const { return m_settingPopup; }

    void monthChosen(int index);
    void search();
    void selectWorker(qint64 id, const QString &fullname);
    void selectRow(const QModelIndex &index);
    void periodChosen(DtrMode mode);
    void deduct(int i);
    void overrideClicked(bool checked);
    void dayPressed(int day);
    void customPressed();
    void done();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildLayout();
    void connectControls();
    void showView(const DtrView &view);
    void clearFigures();
    void contributionEdited(int i, const QString &text);
    bool refusedShown(const std::function<void()> &action);

    TDataCon &m_con;
    DtrComputation m_dtr;
    NamedQuery m_list;
    int m_year;
    QLabel *m_titleName = nullptr;
    QComboBox *m_month = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_marker = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_name = nullptr;
    QLineEdit *m_period = nullptr;
    QPushButton *m_custom = nullptr;
    QLineEdit *m_workingDays = nullptr;
    QCheckBox *m_override = nullptr;
    QLineEdit *m_dayCount = nullptr;
    QLineEdit *m_dailyRate = nullptr;
    QLineEdit *m_absent = nullptr;
    QLineEdit *m_tardy = nullptr;
    QLabel *m_gross = nullptr;
    // Filled together with m_deduct in one loop of buildLayout; the empty braces leave all three
    // null until then.
    QLineEdit *m_contribution[3] = {};
    QPushButton *m_deduct[3] = {};
    QLineEdit *m_tax = nullptr;
    QLabel *m_totalDeduction = nullptr;
    QLabel *m_netPay = nullptr;
    QPushButton *m_done = nullptr;
    QPushButton *m_settings = nullptr;
    DtrDayGrid *m_days = nullptr;
    Update_timeForm *m_correction = nullptr;
    TSemiMonthly_Forms *m_periodPopup = nullptr;
    TGrossPaySetting_Forms *m_settingPopup = nullptr;
};
