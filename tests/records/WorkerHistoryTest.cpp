/*
 * Tests the individual history frame: a search popup that offers only deployed workers, the
 * details and deployment grid shown for a chosen worker, and a double-click that opens a line's
 * contract through ScreenRegistry. SetUp links one office and one funding charge to three workers,
 * two deployment orders and one contract batch. Garcia has a line under each order but a contract
 * only on the first, Garces has one uncontracted line, and Gallardo has none. The generated ids
 * are kept in fixture fields so that tests can find specific grid rows.
 */
#include "ScreenFixture.h"
#include "records/TInd_historyFrame.h"
#include "ui/ScreenRegistry.h"

#include "GridCells.h"
#include "QtPrinters.h"

#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A worker with two deployment lines (one contracted, one not), a worker deployed once and a
// worker never deployed.
class WorkerHistoryScreen : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // RETURNING hands each generated key straight to the inserts that follow, with no second
        // query.
        const qint64 office =
            tdb.scalar(QStringLiteral("INSERT INTO office(officename) VALUES "
                                      "('City Health Office') RETURNING officeid"))
                .toLongLong();
        const qint64 funding =
            tdb.scalar(QStringLiteral("INSERT INTO funding_charges(description) VALUES ('General "
                                      "Fund') RETURNING fundingid"))
                .toLongLong();
        // Only Garcia has a birth date and a photo. The others pass an empty date string and an
        // empty QVariant for the photo.
        garcia = worker("Jose", "Ramos", "Garcia", "1990-03-05", photoBytes());
        garces = worker("Lina", "", "Garces", "", {});
        never = worker("Gary", "", "Gallardo", "", {});
        const qint64 order = tdb.scalar(QStringLiteral("INSERT INTO deployment_orderids("
                                                       "deployment_order, officeid) VALUES "
                                                       "('Jan-2025-1', :o) RETURNING deploymentid"),
                                        {{"o", office}})
                                 .toLongLong();
        const qint64 order2 =
            tdb.scalar(QStringLiteral("INSERT INTO deployment_orderids("
                                      "deployment_order, officeid) VALUES "
                                      "('Jul-2025-4', :o) RETURNING deploymentid"),
                       {{"o", office}})
                .toLongLong();
        // Garcia's two lines sit under different orders; only the first is tied to the contract
        // below.
        contractedLine = line(order, garcia, "2025-01-01", "2025-06-30");
        openLine = line(order2, garcia, "2025-07-01", "2025-12-31");
        line(order, garces, "2025-01-01", "2025-06-30");
        const qint64 batch = tdb.scalar(QStringLiteral("INSERT INTO contract_servids("
                                                       "contract_cntrl, officeid) VALUES "
                                                       "('2025-3', :o) RETURNING contract_ids"),
                                        {{"o", office}})
                                 .toLongLong();
        // The contract references Garcia, the first line, the office, the funding charge and the
        // batch. This makes contractedLine the only line with contract columns.
        contract =
            tdb.scalar(QStringLiteral("INSERT INTO contract_services(jo_employeeid, "
                                      "deployment_ordersid, officeid, cdate_from, cdate_to, "
                                      "jo_rate, fundingid, contract_ids) VALUES (:w, :l, :o, "
                                      "'2025-01-01', '2025-06-30', 12345.5, :f, :b) "
                                      "RETURNING contract_servid"),
                       {{"w", garcia},
                        {"l", contractedLine},
                        {"o", office},
                        {"f", funding},
                        {"b", batch}})
                .toLongLong();
    }

    // A 40×50 PNG encoded in memory, so the frame has a readable picture to load.
    static QByteArray photoBytes()
    {
        QImage image(40, 50, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    // jo_employee_id is built as 'ID-' plus the last name, for example 'ID-Garcia'. NULLIF turns
    // an empty birth string into NULL before the cast, because casting '' to timestamp fails in
    // PostgreSQL.
    qint64 worker(const char *f, const char *m, const char *l, const char *birth, QVariant photo)
    {
        return tdb
            .scalar(
                QStringLiteral("INSERT INTO jo_emplyee(employee_fname, employee_mname, "
                               "employee_lname, employee_ext, jo_employee_id, gender, "
                               "civil_status, birthdate, address, emp_image) VALUES (:f, :m, "
                               ":l, '', 'ID-' || :l, 'Male', 'Single', NULLIF(:b, '')::timestamp, "
                               "'Brelos', :p) RETURNING jo_employeeid"),
                {{"f", f}, {"m", m}, {"l", l}, {"b", birth}, {"p", photo}})
            .toLongLong();
    }
    qint64 line(qint64 order, qint64 who, const char *from, const char *to)
    {
        return tdb
            .scalar(QStringLiteral("INSERT INTO deployment_orders(deploymentid, jo_employeeid, "
                                   "date_from, date_to) VALUES (:d, :w, :f, :t) RETURNING "
                                   "deployment_ordersid"),
                    {{"d", order}, {"w", who}, {"f", from}, {"t", to}})
            .toLongLong();
    }

    qint64 garcia = 0, garces = 0, never = 0, contractedLine = 0, openLine = 0, contract = 0;
};

TEST_F(WorkerHistoryScreen, SearchOffersOnlyDeployedWorkersOnce)
{
    struct Case
    {
        const char *typed;
        QStringList found;
    };
    // Garcia appears only once although he has two lines. "ramos" finds nothing even though it is
    // Garcia's middle name, and Gallardo never shows up because he was never deployed.
    const Case cases[] = {
        {"ga", {"GARCES, LINA", "GARCIA, JOSE R."}}, // Gallardo was never deployed
        {"jose", {"GARCIA, JOSE R."}},
        {"gall", {}},
        {"ramos", {}},
        {"", {"GARCES, LINA", "GARCIA, JOSE R."}}, // emptied: every deployed worker
    };
    TInd_historyFrame frame(con);
    for (const Case &c : cases) {
        frame.searchBox()->setText(QString::fromLatin1(c.typed));
        QStringList found;
        for (int r = 0; r < frame.popupList()->model()->rowCount(); ++r)
            found.append(cell(frame.popupList()->model(), r, "fullname").toString().trimmed());
        EXPECT_EQ(found, c.found) << c.typed;
        // isVisibleTo is used because the frame itself is never shown, so plain isVisible would
        // always be false.
        EXPECT_EQ(frame.popupList()->isVisibleTo(&frame), !c.found.isEmpty()) << c.typed;
    }
}

TEST_F(WorkerHistoryScreen, ChoosingAWorkerShowsDetailsAndEveryDeploymentLine)
{
    TInd_historyFrame frame(con);
    // The blank marker is shown before any worker is chosen.
    EXPECT_EQ(frame.nameValue()->text(), "________");
    EXPECT_EQ(frame.birthDateValue()->text(), "________");
    EXPECT_EQ(frame.grid()->model()->rowCount(), 0);

    // Text is typed first so that the test can check that choosing a worker clears the search box
    // and hides the popup.
    frame.searchBox()->setText(QStringLiteral("gar"));
    frame.showWorker(garcia);
    EXPECT_EQ(frame.nameValue()->text().trimmed(), "GARCIA, JOSE R.");
    EXPECT_EQ(frame.idValue()->text(), "ID-Garcia");
    EXPECT_EQ(frame.birthDateValue()->text(), "March 05, 1990");
    EXPECT_EQ(frame.addressBox()->toPlainText(), "Brelos");
    EXPECT_FALSE(frame.photo()->pixmap().isNull());
    EXPECT_TRUE(frame.searchBox()->text().isEmpty());
    EXPECT_FALSE(frame.popupList()->isVisibleTo(&frame));

    QAbstractItemModel *rows = frame.grid()->model();
    ASSERT_EQ(rows->rowCount(), 2);
    // The grid's row order is not asserted, so each line is located by its deployment_ordersid.
    QList<qint64> lines{cell(rows, 0, "deployment_ordersid").toLongLong(),
                        cell(rows, 1, "deployment_ordersid").toLongLong()};
    EXPECT_TRUE(lines.contains(openLine) && lines.contains(contractedLine));
    const int contracted = lines.indexOf(contractedLine);
    const int open = lines.indexOf(openLine);
    EXPECT_EQ(cell(rows, contracted, "contract_cntrl").toString(), "2025-3");
    EXPECT_EQ(cell(rows, contracted, "officename").toString(), "City Health Office");
    EXPECT_EQ(cell(rows, contracted, "description").toString(), "General Fund");
    EXPECT_EQ(cell(rows, open, "deployment_order").toString(), "Jul-2025-4");
    // The grid's delegate formats dates as month/day/year and the rate with grouping and two
    // decimals; a NULL date shows as empty.
    auto *shown = qobject_cast<QStyledItemDelegate *>(frame.grid()->itemDelegate());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->displayText(cell(rows, contracted, "cdate_to"), QLocale()), "06/30/2025");
    EXPECT_EQ(shown->displayText(cell(rows, contracted, "jo_rate"), QLocale()), "12,345.50");
    EXPECT_EQ(shown->displayText(cell(rows, open, "cdate_to"), QLocale()), "");
    // The uncontracted line's contract columns are all NULL.
    for (const char *column : {"contract_cntrl", "cdate_from", "jo_rate", "contract_servid"})
        EXPECT_TRUE(cell(rows, open, column).isNull()) << column;
    EXPECT_EQ(visibleCaptions(frame.grid()),
              (QStringList{"Deployment #", "Contrat #", "Officename", "Start From", "End to",
                           "Rate", "Funding Charge"}));

    // The next worker has no photo and no birth date: nothing of the previous one stays.
    frame.showWorker(garces);
    EXPECT_TRUE(frame.photo()->pixmap().isNull());
    EXPECT_EQ(frame.birthDateValue()->text(), "________");
    EXPECT_EQ(frame.grid()->model()->rowCount(), 1);
}

TEST_F(WorkerHistoryScreen, DoubleClickOpensTheContractOfTheLine)
{
    // Static because the factory lambda captures nothing, and once registered it stays for later
    // tests. It is cleared at the start of each run.
    static QList<QVariantMap> opened;
    opened.clear();
    const QString name = QStringLiteral("TContract_byEmpForms");
    // Registering only when the name is missing keeps the factory from being added twice when the
    // test runs again.
    if (!ScreenRegistry::hasDialog(name)) {
        // The factory records its arguments and returns a dialog that accepts itself on the next
        // event-loop turn, so opening it never blocks.
        ScreenRegistry::addDialog(name, [](const QVariantMap &args) {
            opened.append(args);
            auto *dialog = new QDialog;
            QTimer::singleShot(0, dialog, &QDialog::accept);
            return dialog;
        });
    }
    TInd_historyFrame frame(con);
    frame.showWorker(garcia);
    QAbstractItemModel *rows = frame.grid()->model();
    for (int r = 0; r < rows->rowCount(); ++r) {
        // Each row is made current and openContract is called on it; only the line with a contract
        // may open anything.
        frame.grid()->setCurrentIndex(rows->index(r, 9));
        frame.openContract();
    }
    ASSERT_EQ(opened.size(), 1) << "only the contracted line has a contract to open";
    const QVariantMap &args = opened.at(0);
    EXPECT_EQ(args.value("title").toString().trimmed(), "GARCIA, JOSE R.");
    // The rate passed to the dialog is 12345.50 without grouping, unlike the grid's "12,345.50".
    EXPECT_EQ(args.value("rate").toString(), "12345.50");
    EXPECT_EQ(args.value("date_from").toDate(), QDate(2025, 1, 1));
    EXPECT_EQ(args.value("date_to").toDate(), QDate(2025, 6, 30));
    EXPECT_EQ(args.value("contractid").toLongLong(), contract);
    EXPECT_EQ(args.value("deployid").toLongLong(), contractedLine);
}

} // namespace
