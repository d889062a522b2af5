/*
 * Shows one worker's profile, photo and deployments. Typing runs SearchInd_History into a pop-up
 * that floats under the search box. A double-click on a match calls showWorker, which refetches
 * Ind_history for that key, fills the profile from its rows, loads the photo through
 * WorkerHistory, empties the box and hides the pop-up. A double-click on a history row opens
 * TContract_byEmpForms through ScreenRegistry when it is registered, then refetches the history.
 */
#include "records/TInd_historyFrame.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/ScreenRegistry.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kNameSearchWidth = 50; // employee_fname / employee_lname
// Shown in every profile label after clearProfile; it stays when the worker has no history rows.
const QString kBlank = QStringLiteral("________");
// The photo label has this fixed size, and pictures are scaled to fit inside it.
const QSize kPhotoSize(150, 170);

// Dates of the history as "MM/dd/yyyy", rates with two decimals.
class HistoryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A null value shows as empty text. A date-time loses its time part and shows only the date.
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        if (value.isNull())
            return {};
        switch (value.typeId()) {
        case QMetaType::QDateTime:
        case QMetaType::QDate:
            return value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
        case QMetaType::Double:
            // The locale argument is ignored for rates. 1250.5 shows as "1,250.50" in the English
            // locale, whatever the user's locale is.
            return QLocale(QLocale::English).toString(value.toDouble(), 'f', 2);
        default:
            // Every other type keeps the default text.
            return QStyledItemDelegate::displayText(value, locale);
        }
    }
};

QLabel *valueLabel(QWidget *parent)
{
    // Starts as kBlank, so an empty form looks the same as a cleared one.
    auto *label = new QLabel(kBlank, parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(320);
    return label;
}

} // namespace

TInd_historyFrame::TInd_historyFrame(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con), m_history(con),
      m_rows(con.catalogue().query(QStringLiteral("Ind_history"))),
      m_found(con.catalogue().query(QStringLiteral("SearchInd_History")))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);

    auto *top = new QHBoxLayout;
    top->setSpacing(20);
    auto *details = new QVBoxLayout;
    m_search = Fields::text(this, kNameSearchWidth, QStringLiteral("Search"));
    setSearchBox(m_search);
    m_search->setMaximumWidth(420);
    details->addWidget(m_search);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_name = valueLabel(this);
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    m_idNo = valueLabel(this);
    m_bioNo = valueLabel(this);
    m_gender = valueLabel(this);
    m_civilStatus = valueLabel(this);
    m_birthDate = valueLabel(this);
    m_address = new QPlainTextEdit(this);
    m_address->setReadOnly(true);
    // Room for three lines of text plus 12 pixels for the frame.
    m_address->setMaximumHeight(m_address->fontMetrics().height() * 3 + 12);
    m_address->setMaximumWidth(420);
    form->addRow(QStringLiteral("Name :"), m_name);
    form->addRow(QStringLiteral("ID No :"), m_idNo);
    form->addRow(QStringLiteral("BIO No :"), m_bioNo);
    form->addRow(QStringLiteral("Gender :"), m_gender);
    form->addRow(QStringLiteral("Civil Status :"), m_civilStatus);
    form->addRow(QStringLiteral("Birth Date :"), m_birthDate);
    form->addRow(QStringLiteral("Address :"), m_address);
    details->addLayout(form);
    top->addLayout(details);
    m_photo = new QLabel(this);
    m_photo->setFixedSize(kPhotoSize);
    m_photo->setFrameShape(QFrame::StyledPanel);
    m_photo->setAlignment(Qt::AlignCenter);
    top->addWidget(m_photo, 0, Qt::AlignTop);
    top->addStretch(1);
    column->addLayout(top);

    m_grid = Grids::create(this);
    m_grid->setItemDelegate(new HistoryDelegate(m_grid));
    column->addWidget(m_grid, 1);

    // The pop-up floats over the details under the search box; it is not part of the layout.
    m_popup = Grids::create(this);
    m_popup->horizontalHeader()->setVisible(false);
    m_popup->horizontalHeader()->setStretchLastSection(true);
    m_popup->hide();

    // Refreshed once before setModel, so the model already has the columns that setColumns names.
    m_rows.setParam(QStringLiteral("value"), -1);
    m_rows.refresh(m_con);
    m_grid->setModel(m_rows.model());
    Grids::setColumns(m_grid,
                      {"deployment_order", "contract_cntrl", "officename", "cdate_from", "cdate_to",
                       "jo_rate", "description"},
                      {"Deployment #", "Contrat #", "Officename", "Start From", "End to", "Rate",
                       "Funding Charge"});
    m_popup->setModel(m_found.model());
    Grids::setColumns(m_popup, {"fullname"}, {"Name"});

    Fields::onSearch(m_search, this, [this](const QString &text) { search(text); });
    // Reads the pop-up's current row, not the clicked index. A row with a null key does nothing.
    connect(m_popup, &QTableView::doubleClicked, this, [this] {
        const QVariant key = Grids::currentValue(m_popup, QStringLiteral("jo_employeeid"));
        if (!key.isNull())
            showWorker(key.toLongLong());
    });
    connect(m_grid, &QTableView::doubleClicked, this, &TInd_historyFrame::openContract);
}

void TInd_historyFrame::search(const QString &text)
{
    // An empty box searches every name ("%"), as the list of every deployed worker.
    m_found.setParam(QStringLiteral("value"), text + QLatin1Char('%'));
    m_found.refresh(m_con);
    // No match hides the pop-up instead of showing an empty list.
    if (m_found.model()->rowCount() == 0) {
        m_popup->hide();
        return;
    }
    placePopup();
    m_popup->show();
    // raise puts the pop-up above the sibling widgets it covers, such as the details and the grid.
    m_popup->raise();
}

void TInd_historyFrame::placePopup()
{
    const QRect box = m_search->geometry();
    // Placed one pixel under the box, as wide as the box and 220 pixels high.
    m_popup->setGeometry(box.left(), box.bottom() + 1, box.width(), 220);
}

void TInd_historyFrame::clearProfile()
{
    // Each value label goes back to kBlank, so nothing of the last worker stays when the next one
    // has no rows.
    for (QLabel *value : {m_name, m_idNo, m_bioNo, m_gender, m_civilStatus, m_birthDate})
        value->setText(kBlank);
    m_address->clear();
    m_photo->clear();
}

void TInd_historyFrame::showWorker(qint64 jo_employeeid)
{
    clearProfile();
    m_rows.setParam(QStringLiteral("value"), jo_employeeid);
    m_rows.refresh(m_con);
    AdjustColumnWidths(m_grid);
    if (m_rows.model()->rowCount() > 0) {
        // Read only when rows exist; a worker without history keeps the blanks.
        const WorkerHistory::Profile p = WorkerHistory::profileFrom(m_rows);
        m_name->setText(p.fullname);
        m_idNo->setText(p.jo_employee_id);
        m_bioNo->setText(p.jo_employee_bio);
        m_gender->setText(p.gender);
        m_civilStatus->setText(p.civil_status);
        // An invalid birth date keeps kBlank. A valid one shows the full English month name, day
        // and year.
        if (p.birthdate.isValid())
            m_birthDate->setText(
                QLocale(QLocale::English).toString(p.birthdate, QStringLiteral("MMMM dd, yyyy")));
        m_address->setPlainText(p.address);
    }
    // The previous worker's photo never stays up for a worker without one.
    showPhoto(m_history.photo(jo_employeeid));
    {
        // Emptied for the next search, not searched: the pop-up stays closed.
        const QSignalBlocker quiet(m_search);
        m_search->clear();
    }
    // Hidden here as well, because clearing the box does not trigger a search.
    m_popup->hide();
}

void TInd_historyFrame::showPhoto(const QByteArray &jpeg)
{
    QPixmap picture;
    // Data that is empty or cannot be decoded clears the label, so no old picture stays up.
    if (jpeg.isEmpty() || !picture.loadFromData(jpeg)) {
        m_photo->clear();
        return;
    }
    // A 300×300 picture becomes 150×150 and is centred in the 150×170 label.
    m_photo->setPixmap(picture.scaled(kPhotoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TInd_historyFrame::openContract()
{
    // The double-click index is not used; the current row is read, and with no current row nothing
    // opens.
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    const QSqlRecord row = m_rows.model()->record(current.row());
    // A deployment line not yet contracted has no contract to change.
    if (row.isNull(QStringLiteral("jo_employeeid")) ||
        row.isNull(QStringLiteral("contract_servid")))
        return;
    const QString dialog = QStringLiteral("TContract_byEmpForms");
    // When the dialog is not registered, the double-click does nothing.
    if (!ScreenRegistry::hasDialog(dialog))
        return;
    // The dates lose their time part, and the rate goes as text with two decimals, so 450 becomes
    // "450.00".
    ScreenRegistry::execDialog(
        dialog, {{QStringLiteral("title"), row.value(QStringLiteral("fullname"))},
                 {QStringLiteral("date_from"), row.value(QStringLiteral("cdate_from")).toDate()},
                 {QStringLiteral("date_to"), row.value(QStringLiteral("cdate_to")).toDate()},
                 {QStringLiteral("rate"),
                  QString::number(row.value(QStringLiteral("jo_rate")).toDouble(), 'f', 2)},
                 {QStringLiteral("contractid"), row.value(QStringLiteral("contract_servid"))},
                 {QStringLiteral("deployid"), row.value(QStringLiteral("deployment_ordersid"))}});
    // The dialog may have changed the contract's dates or rate.
    m_rows.refresh(m_con);
}

void TInd_historyFrame::resizeEvent(QResizeEvent *event)
{
    TFrameBaseMenu::resizeEvent(event);
    AdjustColumnWidths(m_grid);
    // Keeps the pop-up under the box while the layout moves the box.
    if (m_popup->isVisible())
        placePopup();
}
