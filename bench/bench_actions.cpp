// What a clerk waits for on 50,000 demo workers: statements (round trips) and wall time of the
// everyday actions, with the server here and through a delay proxy of 10 ms each way (a branch
// office 20 ms from the server), side by side. Goal: at most 5 round trips, ~100 ms at 20 ms.
#include "BenchSupport.h"
#include "db/DataCon.h"
#include "db/Migrator.h"
#include "db/QueryCatalogue.h"
#include "deployment/TJODeployment_Frames.h"
#include "records/TJOWorker_listsFrame.h"
#include "records/Tbasic_infoForms.h"
#include "shell/TEmployees_Homes.h"
#include "ui/DateBox.h"
#include "ui/Messages.h"
#include "ui/OfficePicker.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

// Number of demo workers loaded into the bench database; it is also printed in the table's
// heading.
constexpr int kWorkers = 50000;
// Timed runs per action; the median of five sorted times is the third.
constexpr int kRuns = 5;

// What one action costs: the round trips of the last timed run and the median wall time of all
// runs.
struct Cost
{
    int statements = 0;
    double ms = 0;
};

// The last run's round trips and the median wall time of action(i); setUp(i), untimed, puts
// the screen in place first. One unmeasured run first prepares the statements.
Cost measure(
    TDataCon &con, const std::function<void(int)> &action,
    const std::function<void(int)> &setUp = [](int) {})
{
    // The warm-up passes index -1. In C++ -1 % 2 is -1, which is true, so the warm-up takes the
    // same branch of an `i % 2` choice as the odd runs.
    setUp(-1);
    action(-1);
    Cost cost;
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        setUp(i);
        const int before = con.roundTrips();
        QElapsedTimer t;
        t.start();
        action(i);
        times.push_back(double(t.nsecsElapsed()) / 1e6);
        // Overwritten on every run, so only the last run's round trips are kept; they are the
        // difference in the connection's counter across the timed call.
        cost.statements = con.roundTrips() - before;
    }
    std::sort(times.begin(), times.end());
    // With kRuns = 5 the index is 5 / 2 = 2, the middle of the sorted times.
    cost.ms = times[times.size() / 2];
    return cost;
}

// Returns the first column of the first row, or a null QVariant when the statement yields no row;
// the callers' toString/toLongLong then give an empty string or 0.
QVariant scalar(TDataCon &con, const QString &sql)
{
    QSqlQuery q = con.exec(sql);
    return q.next() ? q.value(0) : QVariant();
}

// Puts the grid's cursor on its row-th row.
void pickRow(QTableView *grid, int row)
{
    // The model may hold only part of its rows. This fetches more until the wanted row exists or
    // nothing more can be fetched; if the model never reaches row + 1 rows, the index passed on is
    // invalid.
    while (grid->model()->rowCount() <= row && grid->model()->canFetchMore({}))
        grid->model()->fetchMore({});
    grid->setCurrentIndex(grid->model()->index(row, 0));
}

using Results = std::map<QString, Cost>;

void deploymentActions(TDataCon &con, const QString &office, Results &out)
{
    const int year = QDate::currentDate().year();
    // Puts a frame on the chosen office and on 1 to 30 December of the current year. Both fresh
    // frames and the long-lived frame start from this period.
    const auto openFrame = [&](TJODeployment_Frames &frame) {
        frame.officeList()->setCurrentText(office);
        frame.dateFrom()->setValue(QDate(year, 12, 1));
        frame.dateTo()->setValue(QDate(year, 12, 30));
    };
    {
        TJODeployment_Frames frame(con);
        openFrame(frame);
        // Alternates 31 and 30: the warm-up sets 31, run 0 sets 30, run 1 sets 31. Every run
        // therefore changes the end date from the value before it.
        out["deployment: set the period"] = measure(
            con, [&](int i) { frame.dateTo()->setValue(QDate(year, 12, i % 2 ? 31 : 30)); });
        // Alternates "cr" and "cru" in the same way, so every run is a real change of the search
        // text.
        out["deployment: a keystroke of the candidate search"] = measure(con, [&](int i) {
            frame.searchBox()->setText(i % 2 ? QStringLiteral("cr") : QStringLiteral("cru"));
        });
        // Clears the search so the candidate grid is no longer filtered by the last keystroke
        // before the add is measured.
        frame.searchBox()->clear();
        // The same frame collects every added line, warm-up included, so no timed add is the first
        // line of its order.
        out["deployment: add a worker, later lines"] = measure(con, [&](int) {
            pickRow(frame.candidateGrid(), 0);
            frame.addButton()->click();
        });
    }
    // Each first line is the first of a new frame's order.
    std::unique_ptr<TJODeployment_Frames> fresh;
    // The untimed setUp builds a new frame for each run, opens it and picks the first candidate.
    // Only the click is timed, and each click adds the first line of that frame.
    out["deployment: add a worker, first line"] = measure(
        con, [&](int) { fresh->addButton()->click(); },
        [&](int) {
            fresh = std::make_unique<TJODeployment_Frames>(con);
            openFrame(*fresh);
            pickRow(fresh->candidateGrid(), 0);
        });
}

void workerActions(TDataCon &con, qint64 worker, Results &out)
{
    // Builds the worker form through the screen registry by name, in edit mode for the given
    // worker. The unique_ptr owns the dialog and deletes it.
    const auto openForm = [&] {
        return std::unique_ptr<QDialog>(ScreenRegistry::createDialog(
            QStringLiteral("Tbasic_infoForms"), {{QStringLiteral("mode"), QStringLiteral("edit")},
                                                 {QStringLiteral("employeeid"), worker}}));
    };
    // The returned form is a temporary that is destroyed inside the lambda, so the timed run
    // covers both opening and closing.
    out["worker form: open for edit"] = measure(con, [&](int) { openForm(); });
    std::unique_ptr<QDialog> form;
    // The untimed setUp opens a fresh form for each run. The cast relies on the registry returning
    // a Tbasic_infoForms for that name.
    out["worker form: save"] = measure(
        con, [&](int) { qobject_cast<Tbasic_infoForms *>(form.get())->saveButton()->click(); },
        [&](int) { form = openForm(); });
    // The frame is built and destroyed inside the timed call.
    out["worker list: open"] = measure(con, [&](int) { TJOWorker_listsFrame frame(con); });
    TJOWorker_listsFrame frame(con);
    out["worker list: select a worker"] = measure(con, [&](int i) {
        // Alternates between row 150 and row 3. Each selection moves the cursor, and reaching row
        // 150 may first need fetchMore.
        pickRow(frame.grid(), i % 2 ? 150 : 3);
        frame.showSelected();
    });
    TEmployees_Homes home(con);
    // The label names "cruz", but the runs alternate "cruz" (warm-up and odd runs) with "reyes"
    // (even runs), so the text changes every time.
    out["home list: type \"cruz\""] = measure(con, [&](int i) {
        home.searchBox()->setText(i % 2 ? QStringLiteral("cruz") : QStringLiteral("reyes"));
    });
}

Results measureActions(const SqlConfig &config)
{
    // One connection per measurement, named "bench". The global DataCon points at it so that
    // screens built through the registry use it, and it is reset before the connection is
    // destroyed at the end of the function.
    TDataCon con(nullptr, QStringLiteral("bench"));
    con.open(config);
    DataCon = &con;
    con.catalogue().addStandardQueries();
    // The office with the most workers, so the deployment screens work on the largest candidate
    // list.
    const QString office =
        scalar(con, QStringLiteral("SELECT o.officename FROM office o JOIN jo_emplyee w USING "
                                   "(officeid) GROUP BY o.officeid ORDER BY count(*) DESC LIMIT 1"))
            .toString();
    // The lowest worker id, used for the worker form.
    const qint64 worker =
        scalar(con, QStringLiteral("SELECT min(jo_employeeid) FROM jo_emplyee")).toLongLong();
    Results out;
    workerActions(con, worker, out);
    deploymentActions(con, office, out);
    DataCon = nullptr;
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    // The offscreen platform lets the widgets be built without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Set before the application starts so the search screens run their query at once.
    qputenv("TALVORO_SEARCH_DELAY_MS", "0"); // the search itself, not the pause before it
    QApplication app(argc, argv);
    // Every message box is answered Yes at once, so no prompt stops a timed action.
    Messages::setResponder([](const Messages::Shown &) { return QMessageBox::Yes; });
    QSqlDatabase admin =
        openDatabase(QStringLiteral("admin"), serverConfig(QStringLiteral("postgres")));
    // Without the admin connection nothing can be set up, so the bench exits with status 1 and the
    // server's error text.
    if (!admin.isOpen()) {
        std::fprintf(stderr, "bench_actions: %s\n", qPrintable(admin.lastError().text()));
        return 1;
    }
    // The bench database is a copy of the template database named by TALVORO_TEST_TEMPLATE.
    QSqlQuery(admin).exec(QStringLiteral("CREATE DATABASE bench_actions TEMPLATE ") +
                          qEnvironmentVariable("TALVORO_TEST_TEMPLATE"));
    const SqlConfig here = serverConfig(QStringLiteral("bench_actions"));
    {
        QSqlDatabase db = openDatabase(QStringLiteral("load"), here);
        // Loads the demo data for 50,000 workers only up to the contracts, then ANALYZE gives the
        // planner statistics before anything is timed.
        Migrator(db).loadDemoData(kWorkers, kDemoUpToContracts);
        QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
    }
    // The proxy lives as long as far, so its threads keep relaying through both measurement
    // passes.
    const FarServer far = farServer(here);

    // The same actions run twice, directly and through the proxy. Each pass opens its own
    // connection and screens.
    const Results near = measureActions(here);
    const Results remote = measureActions(far.config);
    std::printf("actions on %d workers, median of %d runs:\n", kWorkers, kRuns);
    std::printf("%-50s %10s %10s %14s\n", "action", "statements", "wall here", "wall at 20 ms");
    bool withinBudget = true;
    for (const auto &[name, cost] : near) {
        // Both maps hold the same action names, so at() finds each one.
        const Cost far20 = remote.at(name);
        std::printf("%-50s %10d %7.1f ms %11.1f ms\n", qPrintable(name), cost.statements, cost.ms,
                    far20.ms);
        // Only the direct run's round trips decide the exit status: 0 when every action takes at
        // most 5 statements, 1 otherwise. Wall times are only printed.
        withinBudget = withinBudget && cost.statements <= 5;
    }
    return withinBudget ? 0 : 1;
}
