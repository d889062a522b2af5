/*
 * Provides a search box for choosing a recommending person, with a result grid that floats over
 * popupHost. Typing runs Emp_recomList with the text wrapped in %. Matches are shown in the grid,
 * placed just below the box. A double-click or Enter on a row stores its emp_recomid and full
 * name. The + button opens the Temp_recomForms dialog and then runs the search again. An event
 * filter on both the box and the grid handles Down, Escape, Enter and focus loss. m_recomid stays
 * 0 from the moment the text is edited until a row is chosen.
 */
#include "records/RecommenderSearch.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "records/WorkerRecords.h"
#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>

RecommenderSearch::RecommenderSearch(TDataCon &con, QWidget *popupHost, QWidget *parent)
    : QWidget(parent), m_con(con), m_list(con.catalogue().query(QStringLiteral("Emp_recomList"))),
      m_host(popupHost)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    m_box = new QLineEdit(this);
    Fields::bound(m_box, WorkerRecords::Widths::recommenderSearch);
    m_add = new QToolButton(this);
    m_add->setText(QStringLiteral("+"));
    m_add->setToolTip(QStringLiteral("New recommending person"));
    // The button works only when the recommender dialog is registered.
    m_add->setEnabled(ScreenRegistry::hasDialog(QStringLiteral("Temp_recomForms")));
    row->addWidget(m_box, 1);
    row->addWidget(m_add);
    // Giving focus to this widget passes it to the text box.
    setFocusProxy(m_box);

    // The grid is a child of the host, not of this widget, so it can extend past this widget's
    // bounds. placePopup() positions it in host coordinates.
    m_popup = Grids::create(m_host);
    m_popup->setModel(m_list.model());
    m_popup->horizontalHeader()->setStretchLastSection(true);
    m_popup->hide();

    connect(m_box, &QLineEdit::textEdited, this, &RecommenderSearch::search);
    connect(m_add, &QToolButton::clicked, this, &RecommenderSearch::addRecommender);
    connect(m_popup, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { choose(index.row()); });
    m_box->installEventFilter(this);
    m_popup->installEventFilter(this);
}

void RecommenderSearch::setRecommender(qint64 emp_recomid, const QString &fullname)
{
    m_recomid = emp_recomid;
    m_box->setText(fullname);
    m_popup->hide();
}

void RecommenderSearch::clear()
{
    setRecommender(0, QString());
}

void RecommenderSearch::setReadOnly(bool readOnly)
{
    m_box->setReadOnly(readOnly);
    m_add->setVisible(!readOnly);
}

void RecommenderSearch::search(const QString &text)
{
    // Editing the text drops any earlier choice, so the text no longer stands for a chosen person.
    m_recomid = 0;
    m_list.setParam(QStringLiteral("value"), QStringLiteral("%") + text + QStringLiteral("%"));
    m_list.refresh(m_con);
    // When nothing matches, the list is hidden instead of being shown empty.
    if (m_list.model()->rowCount() == 0) {
        m_popup->hide();
        return;
    }
    Grids::setColumns(m_popup, {QStringLiteral("fullname"), QStringLiteral("emp_recomid")},
                      {QStringLiteral("Fullname")}, {QStringLiteral("emp_recomid")});
    placePopup();
    m_popup->show();
    m_popup->raise();
}

void RecommenderSearch::choose(int row)
{
    QSqlQueryModel *model = m_list.model();
    // Row -1, meaning no current row, and any row beyond the model are ignored.
    if (row < 0 || row >= model->rowCount())
        return;
    const QSqlRecord record = model->record(row);
    setRecommender(record.value(QStringLiteral("emp_recomid")).toLongLong(),
                   record.value(QStringLiteral("fullname")).toString());
    m_box->setFocus();
}

void RecommenderSearch::addRecommender()
{
    m_popup->hide();
    m_list.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_list.refresh(m_con);
    ScreenRegistry::execDialog(QStringLiteral("Temp_recomForms"),
                               {{QStringLiteral("mode"), QStringLiteral("save")}});
    // The recommender form may have added someone; the next search finds him.
    m_list.setParam(QStringLiteral("value"),
                    QStringLiteral("%") + m_box->text() + QStringLiteral("%"));
    m_list.refresh(m_con);
}

bool RecommenderSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_popup->isVisible()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key handling applies only while the list is visible. Down moves from the box into the
        // list and selects the first row.
        if (watched == m_box && key == Qt::Key_Down) {
            m_popup->setFocus();
            m_popup->selectRow(0);
            return true;
        }
        // Escape, from either widget, closes the list and returns focus to the box.
        if (key == Qt::Key_Escape) {
            m_popup->hide();
            m_box->setFocus();
            return true;
        }
        // Enter picks the current row only when the list has focus.
        if (watched == m_popup && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            choose(m_popup->currentIndex().row());
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut && m_popup->isVisible()) {
        // Leaving both the box and its list closes the list.
        QWidget *next = QApplication::focusWidget();
        if (next != m_box && next != m_popup && !m_popup->isAncestorOf(next))
            m_popup->hide();
    }
    // Every event not consumed above goes on to normal handling.
    return QWidget::eventFilter(watched, event);
}

void RecommenderSearch::placePopup()
{
    // This is the bottom-left corner of this widget, mapped into the host's coordinates. It only
    // works because the host is an ancestor of this widget.
    const QPoint below = mapTo(m_host, QPoint(0, height()));
    // The list is at least 320 pixels wide, even when the box is narrower.
    const int width = qMax(this->width(), 320);
    // The height is capped at 8 rows. For example, 12 matches show 8 rows plus the header and two
    // frame widths, while 3 matches show 3 rows.
    const int rows = qMin(m_list.model()->rowCount(), 8);
    const int height = rows * m_popup->verticalHeader()->defaultSectionSize() +
                       m_popup->horizontalHeader()->sizeHint().height() + 2 * m_popup->frameWidth();
    m_popup->setGeometry(QRect(below, QSize(width, height)));
    // The fullname column is found by name and widened to nearly fill the grid.
    m_popup->setColumnWidth(m_list.model()->record().indexOf(QStringLiteral("fullname")),
                            width - 4);
}
