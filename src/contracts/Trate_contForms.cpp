/*
 * Builds the rate-moving dialog around two named queries that share the batch number and differ in
 * their rate parameter. The "Rate : " combo is filled with the batch's distinct rates, and its
 * text drives the left list. Edits to "Change to : " drive the right list. Move hands the selected
 * left line to ContractReview::moveRate, then refills the combo and re-runs both queries so each
 * list shows where the line now sits.
 */
#include "contracts/Trate_contForms.h"

#include "contracts/ContractWidgets.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlText.h"
#include "deployment/DeploymentWidgets.h"
#include "icons/Icons.h"
#include "ui/Fields.h"
#include "ui/Grids.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QStyle>
#include <QTableView>

namespace {

// Text that parseRate cannot read becomes a NULL parameter, which lists nothing.
QVariant rateParam(const QString &text)
{
    const auto rate = ContractReview::parseRate(text);
    return rate ? QVariant(*rate) : QVariant();
}

// The pattern accepts digits with at most one point, so "" and "." also pass and must still be
// handled by rateParam and move().
QValidator *rateValidator(QObject *parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*\\.?\\d*")),
                                           parent);
}

} // namespace

Trate_contForms::Trate_contForms(TDataCon &con, const QString &control_number, QWidget *parent)
    : QDialog(parent), m_con(con), m_review(con), m_number(control_number),
      m_default(con.catalogue().query(QStringLiteral("default_rate"))),
      m_updated(con.catalogue().query(QStringLiteral("updated_rate")))
{
    setObjectName(QStringLiteral("Trate_contForms"));
    setWindowTitle(QStringLiteral("Rate"));
    auto *grid = new QGridLayout(this);
    m_rate = new QComboBox(this);
    m_rate->setEditable(true);
    m_rate->lineEdit()->setValidator(rateValidator(m_rate));
    m_changeTo = Fields::text(this, 12);
    m_changeTo->setValidator(rateValidator(m_changeTo));
    // Starts at "0.00", a zero rate that move() refuses until the user types another.
    m_changeTo->setText(QStringLiteral("0.00"));
    grid->addWidget(new QLabel(QStringLiteral("Rate : "), this), 0, 0);
    grid->addWidget(m_rate, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Change to : "), this), 0, 3);
    grid->addWidget(m_changeTo, 0, 4);
    m_fromGrid = Grids::create(this);
    m_toGrid = Grids::create(this);
    m_move = ContractWidgets::iconButton(Icons::arrow(Icons::Arrow::Right), QStringLiteral("Move"),
                                         this);
    grid->addWidget(m_fromGrid, 1, 0, 1, 2);
    grid->addWidget(m_move, 1, 2);
    grid->addWidget(m_toGrid, 1, 3, 1, 2);
    for (QTableView *g : {m_fromGrid, m_toGrid})
        g->setItemDelegate(new ContractRowDelegate(g));
    resize(760, 420);

    // Both lists open empty (rate NULL).
    m_default.setParam(QStringLiteral("rate"), QVariant());
    m_default.setParam(QStringLiteral("cont_num"), SqlText::likeLiteral(m_number));
    m_default.refresh(m_con);
    m_updated.setParam(QStringLiteral("rate"), QVariant());
    m_updated.setParam(QStringLiteral("cont_num"), SqlText::likeLiteral(m_number));
    m_updated.refresh(m_con);
    // contract_servid is fetched with each row but given no header, so move() can read the line id
    // through Grids::currentValue.
    Grids::showList(m_fromGrid, m_default.model(), {"fullname", "jo_rate", "contract_servid"},
                    {"Employee", "Rate"}, {"contract_servid"});
    Grids::showList(m_toGrid, m_updated.model(), {"fullname", "jo_rate", "contract_servid"},
                    {"Employee", "Rate"}, {"contract_servid"});
    // Filled after the lists exist. fillRates blocks the combo's signals, so this fills nothing
    // twice.
    fillRates();

    // Connected last, so the setup above triggers no refresh.
    connect(m_rate, &QComboBox::currentTextChanged, this, &Trate_contForms::refreshFrom);
    connect(m_changeTo, &QLineEdit::textEdited, this, &Trate_contForms::changeToEdited);
    connect(m_move, &QPushButton::clicked, this, &Trate_contForms::move);
}

void Trate_contForms::fillRates()
{
    // Distinct rates of the batch, matched by number with ilike, in ascending order. Each is shown
    // with two decimals, e.g. 350 becomes "350.00".
    QSqlQuery q = m_con.exec(
        QStringLiteral("SELECT distinct jo_rate FROM contract_servids INNER JOIN "
                       "contract_services ON contract_servids.contract_ids = "
                       "contract_services.contract_ids INNER JOIN jo_emplyee ON "
                       "contract_services.jo_employeeid = jo_emplyee.jo_employeeid WHERE "
                       "contract_cntrl ilike :number ORDER BY jo_rate"),
        {{QStringLiteral("number"), SqlText::likeLiteral(m_number)}});
    // clear() would wipe the typed rate. The index is reset to -1 and the text put back, so after
    // a move the left list still shows the same rate. The blocker keeps clear() from firing
    // currentTextChanged into refreshFrom midway.
    const QString kept = m_rate->currentText();
    const QSignalBlocker quiet(m_rate);
    m_rate->clear();
    while (q.next())
        m_rate->addItem(QString::number(q.value(0).toDouble(), 'f', 2));
    m_rate->setCurrentIndex(-1);
    m_rate->setEditText(kept);
}

void Trate_contForms::refreshFrom()
{
    m_default.setParam(QStringLiteral("rate"), rateParam(m_rate->currentText()));
    m_default.refresh(m_con);
}

void Trate_contForms::refreshTo()
{
    m_updated.setParam(QStringLiteral("rate"), rateParam(m_changeTo->text()));
    m_updated.refresh(m_con);
}

void Trate_contForms::changeToEdited()
{
    // An emptied field is reset to "0.00". setText does not emit textEdited, so this does not call
    // itself again.
    if (m_changeTo->text().isEmpty())
        m_changeTo->setText(QStringLiteral("0.00"));
    refreshTo();
}

void Trate_contForms::move()
{
    const auto rate = ContractReview::parseRate(m_changeTo->text());
    const QVariant line = Grids::currentValue(m_fromGrid, QStringLiteral("contract_servid"));
    // Nothing happens when the rate does not parse, is zero, or no left line is selected.
    if (!rate || *rate == 0 || line.isNull())
        return;
    m_review.moveRate(line.toLongLong(), *rate);
    // The move can take the last line off one rate or add a new rate, so the combo is refilled
    // before both lists are re-run.
    fillRates();
    refreshFrom();
    refreshTo();
}
