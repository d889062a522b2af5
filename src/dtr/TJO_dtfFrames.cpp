/*
 * Runs the DTR screen. A month box and a search grid pick a worker, and each action goes to m_dtr,
 * whose returned DtrView showView paints onto the figure boxes, day grid and buttons. The
 * correction, period and setting popups are children of the frame; corrections come back through
 * the correction form's changed signal. Actions that can be refused run inside refusedShown, which
 * undoes the busy state and shows the refusal.
 */
#include "dtr/TJO_dtfFrames.h"

#include "core/Money.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlText.h"
#include "dtr/DtrDayGrid.h"
#include "dtr/DtrRefused.h"
#include "dtr/TGrossPaySetting_Forms.h"
#include "dtr/TSemiMonthly_Forms.h"
#include "dtr/Update_timeForm.h"
#include "ui/Grids.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>

namespace {

QString plain(qint64 centavos)
{
    // Drops grouping commas, so a figure shown with a comma such as "1,234.56" becomes "1234.56".
    return Money::format(centavos).remove(QLatin1Char(','));
}

// "#.00": no leading zero before the point (".50" for fifty centavos).
QString hashDotZeroZero(qint64 centavos)
{
    const QString text = plain(centavos);
    return text.startsWith(QLatin1String("0.")) ? text.mid(1) : text;
}

// "P 0.00" of the pay figures.
QString peso(qint64 centavos)
{
    return QStringLiteral("P ") + plain(centavos);
}

} // namespace

TJO_dtfFrames::TJO_dtfFrames(TDataCon &con, qint64 endUserId, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con), m_dtr(con),
      m_list(con.catalogue().query(QStringLiteral("Search_dtrmonth"))),
      m_year(QDate::currentDate().year())
{
    setObjectName(QStringLiteral("TJO_dtfFrames"));
    buildLayout();
    m_grid->setModel(m_list.model());
    // A month must be chosen before anyone is found.
    m_list.setParam(QStringLiteral("dates"), QVariant(QMetaType::fromType<QDate>()));
    m_correction = new Update_timeForm(con, m_dtr, this);
    m_periodPopup = new TSemiMonthly_Forms(this);
    m_settingPopup = new TGrossPaySetting_Forms(con, endUserId, this);
    connectControls();
}

TJO_dtfFrames::~TJO_dtfFrames() = default;

void TJO_dtfFrames::connectControls()
{
    connect(m_month, &QComboBox::activated, this, &TJO_dtfFrames::monthChosen);
    // Any edit hides the old result list until Return searches again.
    connect(m_search, &QLineEdit::textEdited, this, [this] {
        m_grid->hide();
        m_marker->hide();
    });
    connect(m_search, &QLineEdit::returnPressed, this, &TJO_dtfFrames::search);
    connect(m_grid, &QTableView::doubleClicked, this, &TJO_dtfFrames::selectRow);
    connect(m_override, &QCheckBox::clicked, this, &TJO_dtfFrames::overrideClicked);
    for (int i = 0; i < 3; ++i) {
        connect(m_contribution[i], &QLineEdit::textEdited, this,
                [this, i](const QString &text) { contributionEdited(i, text); });
        connect(m_deduct[i], &QPushButton::clicked, this, [this, i] { deduct(i); });
    }
    connect(m_days, &DtrDayGrid::dayPressed, this, &TJO_dtfFrames::dayPressed);
    connect(m_custom, &QPushButton::pressed, this, &TJO_dtfFrames::customPressed);
    connect(m_periodPopup, &TSemiMonthly_Forms::chosen, this, &TJO_dtfFrames::periodChosen);
    connect(m_done, &QPushButton::clicked, this, &TJO_dtfFrames::done);
    connect(m_settings, &QPushButton::clicked, m_settingPopup, &QDialog::show);
    connect(m_correction, &Update_timeForm::changed, this, &TJO_dtfFrames::showView);
    connect(m_correction, &Update_timeForm::refused, this,
            [this](const QString &text) { Messages::warning(this, text); });
}

// Returns true when the action threw DtrRefused, after the cursor, the frame and the message are
// handled. Callers then return at once and skip their own cleanup. Any other exception passes
// through.
bool TJO_dtfFrames::refusedShown(const std::function<void()> &action)
{
    try {
        action();
        return false;
    } catch (const DtrRefused &e) {
        QApplication::restoreOverrideCursor();
        setEnabled(true);
        Messages::warning(this, e.message());
        return true;
    }
}

void TJO_dtfFrames::monthChosen(int index)
{
    if (index < 0)
        return;
    const QDate first(m_year, index + 1, 1);
    // Sets up the month's dates and working days before the list query is rerun with the new
    // month.
    m_dtr.monthSetUp(first);
    m_list.setParam(QStringLiteral("dates"), first);
    m_list.refresh(m_con);
    m_workingDays->setText(QString::number(m_dtr.state().number_workmonthly));
    // The period on show belonged to the month before: nothing of it may be written now.
    showView(m_dtr.view());
}

void TJO_dtfFrames::search()
{
    m_search->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The text is escaped for LIKE and given a trailing %, so "dela" matches names starting with
    // it.
    m_list.setParam(QStringLiteral("value"), SqlText::likeLiteral(m_search->text()) + '%');
    m_list.refresh(m_con);
    const bool found = m_list.model()->rowCount() > 0;
    m_grid->setVisible(found);
    m_marker->setVisible(!found);
    if (found) {
        Grids::setColumns(m_grid, {"jo_employeeid", "fullname", "employee_lname", "employee_fname"},
                          {"", "fullname", "", ""},
                          {"jo_employeeid", "employee_lname", "employee_fname"});
        // A new search drops an active day-count override and clears its box. The override stays
        // disabled until a worker is chosen.
        if (m_override->isChecked()) {
            m_override->setChecked(false);
            m_dtr.clearOverride();
            m_dayCount->clear();
            m_dayCount->setReadOnly(false);
        }
        m_override->setEnabled(false);
    }
    m_search->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void TJO_dtfFrames::mousePressEvent(QMouseEvent *event)
{
    m_grid->hide();
    TFrameBaseMenu::mousePressEvent(event);
}

void TJO_dtfFrames::selectRow(const QModelIndex &index)
{
    const QVariant id = Grids::currentValue(m_grid, QStringLiteral("jo_employeeid"));
    if (!index.isValid() || id.isNull())
        return;
    selectWorker(id.toLongLong(),
                 Grids::currentValue(m_grid, QStringLiteral("fullname")).toString());
}

void TJO_dtfFrames::selectWorker(qint64 id, const QString &fullname)
{
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_grid->hide();
    m_override->setChecked(false);
    m_dayCount->setReadOnly(false);
    m_name->setText(fullname);
    m_titleName->setText(fullname);
    // On refusal refusedShown has already re-enabled the frame, so the search text and override
    // are left as they were.
    if (refusedShown([&] { showView(m_dtr.select(id, m_dayCount->text())); }))
        return;
    m_search->clear();
    // A finished month's days cannot be overridden.
    m_override->setEnabled(!m_dtr.view().finished);
    setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void TJO_dtfFrames::clearFigures()
{
    for (QLineEdit *box : {m_dailyRate, m_absent, m_tardy, m_tax})
        box->clear();
    for (QLabel *label : {m_gross, m_totalDeduction, m_netPay})
        label->clear();
    for (int i = 0; i < 3; ++i) {
        m_contribution[i]->setText(QStringLiteral("0.00"));
        m_deduct[i]->setEnabled(false);
    }
}

void TJO_dtfFrames::showView(const DtrView &v)
{
    m_days->showPeriod(v);
    m_period->setText(TSemiMonthly_Forms::caption(v.mode, m_month->currentText()));
    m_done->setVisible(v.doneAllowed && !v.finished);
    m_done->setEnabled(v.doneAllowed && !v.finished);
    // With no period there are no figures. Custom is offered only once a worker is selected and
    // the view has a pay date.
    if (v.mode == DtrMode::None) {
        clearFigures();
        m_custom->setEnabled(m_dtr.worker() != 0 && v.date_pay.isValid());
        return;
    }
    const DtrPay::Figures &g = v.figures;
    const DtrState &s = m_dtr.state();
    m_workingDays->setText(QString::number(s.number_workmonthly));
    m_dailyRate->setText(hashDotZeroZero(g.rateDay));
    m_absent->setText(QString::number(v.absents));
    m_tardy->setText(plain(g.tardyDeduc));
    m_gross->setText(peso(g.gross));
    m_tax->setText(plain(g.tax));
    m_totalDeduction->setText(peso(g.totalDeduc));
    m_netPay->setText(peso(g.net));
    // The boxes are in pag-ibig, medicare, sss order; deduct reads them back by that index.
    const qint64 amounts[] = {v.pagIbig, v.medicare, v.sss};
    for (int i = 0; i < 3; ++i) {
        m_contribution[i]->setText(plain(amounts[i]));
        m_contribution[i]->setReadOnly(v.finished);
        m_deduct[i]->setEnabled(false);
    }
    // "Custom" stays as it was after a second half.
    if (v.mode != DtrMode::Second)
        m_custom->setEnabled(!v.finished);
    m_override->setEnabled(!v.finished);
}

void TJO_dtfFrames::contributionEdited(int i, const QString &text)
{
    if (text.isEmpty())
        m_contribution[i]->setText(QStringLiteral("0.00"));
    // Deduct is only offered while a period is on show and not yet finished.
    m_deduct[i]->setEnabled(!m_dtr.view().finished && m_dtr.view().mode != DtrMode::None);
}

void TJO_dtfFrames::deduct(int i)
{
    m_deduct[i]->setEnabled(false);
    const auto amount = [this](int box) { return Money::fromText(m_contribution[box]->text()); };
    // Box order is pag-ibig, medicare, sss, so m_dtr.deduct receives box 0, then 2, then 1.
    refusedShown([&] { showView(m_dtr.deduct(amount(0), amount(2), amount(1))); });
}

void TJO_dtfFrames::overrideClicked(bool checked)
{
    const bool refused =
        refusedShown([&] { showView(m_dtr.setOverride(checked, m_dayCount->text())); });
    // On refusal the box goes back to its state before the click and the day count stays editable.
    if (refused) {
        m_override->setChecked(!checked);
        return;
    }
    // The day count is frozen while the override is on and emptied when it is turned off.
    m_dayCount->setReadOnly(checked);
    if (!checked)
        m_dayCount->clear();
    m_workingDays->setText(QString::number(m_dtr.state().number_workmonthly));
}

void TJO_dtfFrames::dayPressed(int day)
{
    m_correction->popup(m_dtr.worker(), day, m_dtr.state().fulldate, QCursor::pos());
}

void TJO_dtfFrames::customPressed()
{
    if (m_dtr.worker() == 0)
        return;
    m_periodPopup->popup(m_month->currentText(), m_dtr.view().offered, QCursor::pos());
}

void TJO_dtfFrames::periodChosen(DtrMode mode)
{
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (refusedShown([&] { showView(m_dtr.choosePeriod(mode)); }))
        return;
    setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void TJO_dtfFrames::done()
{
    // Nothing is written unless the user confirms.
    if (!Messages::ask(this, QStringLiteral("Are you sure you want to save?")))
        return;
    if (refusedShown([&] { m_dtr.finish(); }))
        return;
    showView(m_dtr.view());
    // After Done the period is consumed, so Done and Custom are switched off whatever the view
    // allowed.
    m_done->setEnabled(false);
    m_custom->setEnabled(false);
}
