/*
 * Tests the office assignment screens and the catalogue queries behind them on a test database.
 * The queries list workers by office, by actual office and by free deployment period. The
 * Assignment fixture opens con, registers the standard queries, and makes every message answer
 * Yes. It then inserts three offices and five workers: two with office 0, two of health (bautista
 * with actual office budget) and one of budget. Tests drive a screen through its accessors,
 * picking rows and items with selectWorker and choose. They then read names from the grid models,
 * or compare snapshot before and after to show nothing was written. TearDown resets the responder
 * so later tests see the default.
 */
#include "records/OfficeAssignment.h"
#include "TestDatabase.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "records/OfficeLibrary.h"
#include "records/TActual_AssignForms.h"
#include "records/TActual_officeFrames.h"
#include "records/TOffice_assignmentFrames.h"
#include "records/Tchangeemp_officesForm.h"
#include "ui/Messages.h"
#include "ui/ScreenRegistry.h"

#include "QtPrinters.h"
#include "ui/OfficePicker.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Reads the trimmed fullname of every row. The model must be a QSqlQueryModel.
QStringList names(QAbstractItemModel *model)
{
    auto *sql = qobject_cast<QSqlQueryModel *>(model);
    QStringList result;
    for (int r = 0; r < sql->rowCount(); ++r)
        result.append(sql->record(r).value(QStringLiteral("fullname")).toString().trimmed());
    return result;
}

QStringList names(QTableView *grid)
{
    return names(grid->model());
}

// Item texts in list order, so tests also check the order in which offices are offered.
QStringList items(QComboBox *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result.append(list->itemText(i));
    return result;
}

// Makes the row of this worker the grid's current row, as a click would.
void selectWorker(QTableView *grid, qint64 worker)
{
    // The current index is set on column 1 of the matching row. If the worker is missing, the
    // failure is non-fatal, and the grid keeps whatever row was current before.
    auto *model = qobject_cast<QSqlQueryModel *>(grid->model());
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->record(r).value(QStringLiteral("jo_employeeid")).toLongLong() == worker) {
            grid->setCurrentIndex(model->index(r, 1));
            return;
        }
    }
    ADD_FAILURE() << "worker " << worker << " is not in the list";
}

void choose(QComboBox *list, const QString &name)
{
    // findText matches exactly and case-sensitively by default, so differently cased names are
    // distinct items. A failed ASSERT returns only from choose, and the test goes on.
    const int i = list->findText(name);
    ASSERT_GE(i, 0) << name.toStdString() << " is not offered";
    list->setCurrentIndex(i);
}

// Three offices and five workers: two without an office, two of the health office (one of
// them actually reporting to the budget office) and one of the budget office.
class Assignment : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The connection must be open before the standard queries are registered on its catalogue.
        con.open(tdb.config());
        con.catalogue().addStandardQueries();
        // Every confirmation is answered Yes, so assign and unassign proceed without a user.
        Messages::setResponder([](const Messages::Shown &) { return QMessageBox::Yes; });
        health = addOffice("City Health Office");
        budget = addOffice("City Budget Office");
        engineering = addOffice("City Engineering Office");
        // Office 0 stands for no office. cruz and reyes start there.
        cruz = addWorker("Juan", "Santos", "Dela Cruz", "", 0);
        reyes = addWorker("Maria", "", "Reyes", "", 0);
        abad = addWorker("Ana", "Lopez", "Abad", "Jr.", health);
        bautista = addWorker("Pedro", "", "Bautista", "", health, budget);
        garcia = addWorker("Jose", "Ramos", "Garcia", "", budget);
    }
    void TearDown() override { Messages::setResponder({}); }

    qint64 addOffice(const char *name)
    {
        return tdb
            .scalar(QStringLiteral("INSERT INTO office(officename) VALUES (:n) RETURNING officeid"),
                    {{"n", name}})
            .toLongLong();
    }
    // With actual left unset, NULL is stored, meaning the worker has no actual office.
    qint64 addWorker(const char *first, const char *middle, const char *last, const char *ext,
                     qint64 office, QVariant actual = {})
    {
        return tdb
            .scalar(QStringLiteral("INSERT INTO jo_emplyee(employee_fname, employee_mname, "
                                   "employee_lname, employee_ext, officeid, actual_officeid) "
                                   "VALUES (:f, :m, :l, :e, :o, :a) RETURNING jo_employeeid"),
                    {{"f", first},
                     {"m", middle},
                     {"l", last},
                     {"e", ext},
                     {"o", office},
                     {"a", actual}})
            .toLongLong();
    }
    // When custom is given, the deployment ends on that date instead of on date_to, as the
    // OtherOffices cases rely on.
    void deploy(qint64 worker, const char *from, const char *to, QVariant custom = {})
    {
        tdb.exec(QStringLiteral("INSERT INTO deployment_orders(jo_employeeid, date_from, date_to, "
                                "date_custom) VALUES (:w, :f, :t, :c)"),
                 {{"w", worker}, {"f", from}, {"t", to}, {"c", custom}});
    }
    QVariant officeOf(qint64 worker)
    {
        return tdb.scalar(
            QStringLiteral("SELECT officeid FROM jo_emplyee WHERE jo_employeeid = :w"),
            {{"w", worker}});
    }
    QVariant actualOfficeOf(qint64 worker)
    {
        return tdb.scalar(QStringLiteral("SELECT actual_officeid FROM jo_emplyee WHERE "
                                         "jo_employeeid = :w"),
                          {{"w", worker}});
    }
    // officeid and actual_officeid of every worker, to show that nothing was written.
    QString snapshot()
    {
        // concat turns a NULL actual_officeid into an empty field, so NULL and a value still
        // compare as different.
        return tdb
            .scalar(QStringLiteral("SELECT string_agg(concat(jo_employeeid, ':', officeid, ':', "
                                   "actual_officeid), ',' ORDER BY jo_employeeid) FROM jo_emplyee"))
            .toString();
    }
    // The NamedQuery is held by the catalogue, so parameters set here stay on the same object that
    // the screens use for that query name.
    QStringList run(const QString &query, const QVariantMap &params)
    {
        NamedQuery &q = con.catalogue().query(query);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.refresh(con);
        return names(q.model());
    }

    // tdb is declared before con and is therefore built first. SetUp opens con with tdb's
    // configuration.
    TestDatabase tdb;
    TDataCon con{nullptr, QStringLiteral("under-test")};
    qint64 health = 0, budget = 0, engineering = 0;
    qint64 cruz = 0, reyes = 0, abad = 0, bautista = 0, garcia = 0;
};

TEST_F(Assignment, WorkerListsByOfficeAndActualOffice)
{
    struct Case
    {
        const char *query;
        QVariantMap params;
        QStringList expected;
    };
    // An empty QVariant, to pass NULL as officeid.
    const QVariant unset;
    // The search matches from the start of the name: "juan%" finds "DELA CRUZ, JUAN S." but
    // "cruz%" finds nothing. Deployedofficelist for health leaves out bautista, who has an actual
    // office.
    const Case cases[] = {
        {"Emp_noAssignment", {{"value", "%"}}, {"DELA CRUZ, JUAN S.", "REYES, MARIA"}},
        {"Emp_noAssignment", {{"value", "re%"}}, {"REYES, MARIA"}},
        {"Emp_noAssignment", {{"value", "juan%"}}, {"DELA CRUZ, JUAN S."}},
        {"Emp_noAssignment", {{"value", "cruz%"}}, {}},
        {"Emp_AssignedList",
         {{"value", "%"}, {"officeid", health}},
         {"ABAD, ANA L. JR.", "BAUTISTA, PEDRO"}},
        {"Emp_AssignedList", {{"value", "%"}, {"officeid", unset}}, {}},
        {"Emp_AssignedList", {{"value", "%"}, {"officeid", -1}}, {}},
        {"Deployedofficelist", {{"value", "%"}, {"officeid", health}}, {"ABAD, ANA L. JR."}},
        {"Deployedofficelist", {{"value", "%"}, {"officeid", budget}}, {"GARCIA, JOSE R."}},
        {"ActualOfficelist", {{"value", "%"}, {"actualofficeid", budget}}, {"BAUTISTA, PEDRO"}},
        {"ActualOfficelist", {{"value", "%"}, {"actualofficeid", 0}}, {}},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.query);
        EXPECT_EQ(run(name, c.params), c.expected)
            << c.query << " " << c.params.value("value").toString().toStdString();
        QSqlQueryModel *model = con.catalogue().query(name).model();
        // Each list numbers its rows from 1 in the order shown.
        for (int r = 0; r < model->rowCount(); ++r)
            EXPECT_EQ(model->record(r).value("row_number").toInt(), r + 1) << c.query;
    }
}

TEST_F(Assignment, OtherOfficesWorkersFreeForThePeriod)
{
    // garcia is away in March. abad's line is cut short on 15 February. reyes's line runs from
    // December into January of the next year.
    deploy(garcia, "2025-03-01", "2025-03-31");
    deploy(abad, "2025-01-01", "2025-06-30", "2025-02-15"); // ended early
    deploy(reyes, "2025-12-20", "2026-01-10");
    struct Case
    {
        qint64 office;
        const char *value;
        const char *date1;
        const char *date2;
        QStringList expected;
    };
    // Example: for budget from 20 to 28 February, abad's line ended on the 15th, so he is free and
    // offered. For 1 to 10 February he is still deployed and left out. garcia, being budget's own
    // worker, is never offered to budget.
    const Case cases[] = {
        // garcia is deployed on these days; the health office's own workers are never offered
        {health, "%", "2025-03-10", "2025-03-20", {"DELA CRUZ, JUAN S.", "REYES, MARIA"}},
        {health,
         "%",
         "2025-04-01",
         "2025-04-30",
         {"DELA CRUZ, JUAN S.", "GARCIA, JOSE R.", "REYES, MARIA"}},
        // abad's line ends on its custom date, not on date_to
        {budget,
         "%",
         "2025-02-20",
         "2025-02-28",
         {"ABAD, ANA L. JR.", "BAUTISTA, PEDRO", "DELA CRUZ, JUAN S.", "REYES, MARIA"}},
        {budget,
         "%",
         "2025-02-01",
         "2025-02-10",
         {"BAUTISTA, PEDRO", "DELA CRUZ, JUAN S.", "REYES, MARIA"}},
        // a line running into the next year counts in both years
        {health, "%", "2026-01-01", "2026-01-31", {"DELA CRUZ, JUAN S.", "GARCIA, JOSE R."}},
        {health, "%", "2025-12-25", "2025-12-31", {"DELA CRUZ, JUAN S.", "GARCIA, JOSE R."}},
        // the search takes the middle name too
        {health, "%ramos%", "2024-01-01", "2024-01-31", {"GARCIA, JOSE R."}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(QStringLiteral("OtherEmp_list"), {{"officeid", c.office},
                                                        {"value", c.value},
                                                        {"date1", c.date1},
                                                        {"date2", c.date2}}),
                  c.expected)
            << c.value << " " << c.date1 << ".." << c.date2;
    }
}

TEST_F(Assignment, OfficeAssignmentMovesWorkersBetweenNoOfficeAndAnOffice)
{
    // A list fetched elsewhere with another search must not show when the frame opens.
    run(QStringLiteral("Emp_noAssignment"), {{"value", "zzz%"}});
    TOffice_assignmentFrames frame(con);
    EXPECT_EQ(names(frame.unassignedGrid()), (QStringList{"DELA CRUZ, JUAN S.", "REYES, MARIA"}));
    EXPECT_TRUE(names(frame.assignedGrid()).isEmpty());

    // Choosing an office sets officeid and refills the assigned grid.
    choose(frame.officeList(), "City Health Office");
    EXPECT_EQ(frame.officeid(), health);
    EXPECT_EQ(names(frame.assignedGrid()), (QStringList{"ABAD, ANA L. JR.", "BAUTISTA, PEDRO"}));

    selectWorker(frame.unassignedGrid(), cruz);
    // assign writes the chosen office to the selected worker and moves him between the grids.
    frame.assign();
    EXPECT_EQ(officeOf(cruz).toLongLong(), health);
    EXPECT_EQ(names(frame.unassignedGrid()), QStringList{"REYES, MARIA"});
    EXPECT_TRUE(names(frame.assignedGrid()).contains("DELA CRUZ, JUAN S."));

    selectWorker(frame.assignedGrid(), abad);
    // unassign stores 0, not NULL, so abad appears among the workers without an office.
    frame.unassign();
    EXPECT_EQ(officeOf(abad).toLongLong(), 0);
    EXPECT_TRUE(names(frame.unassignedGrid()).contains("ABAD, ANA L. JR."));
    EXPECT_FALSE(names(frame.assignedGrid()).contains("ABAD, ANA L. JR."));
    for (qint64 office : {health, budget, engineering}) {
        EXPECT_FALSE(run(QStringLiteral("Emp_AssignedList"), {{"value", "%"}, {"officeid", office}})
                         .contains("ABAD, ANA L. JR."))
            << "an unassigned worker is in no office's list";
    }
}

TEST_F(Assignment, OfficeAssignmentWithoutWorkerOrOfficeWritesNothing)
{
    {
        // No office chosen. The worker was given an office by another workstation since the
        // list was fetched: a click must not take it away again.
        TOffice_assignmentFrames frame(con);
        // cruz is selected with no office chosen. His office is then set behind the frame's back,
        // so the list the frame holds is stale.
        selectWorker(frame.unassignedGrid(), cruz);
        tdb.exec(QStringLiteral("UPDATE jo_emplyee SET officeid = :o WHERE jo_employeeid = :w"),
                 {{"o", health}, {"w", cruz}});
        const QString before = snapshot();
        frame.assign();
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(officeOf(cruz).toLongLong(), health);
        // cruz is put back at office 0, so the second snapshot starts from the fixture state.
        tdb.exec(QStringLiteral("UPDATE jo_emplyee SET officeid = 0 WHERE jo_employeeid = :w"),
                 {{"w", cruz}});
    }
    const QString before = snapshot();
    {
        // An office is chosen but no row is selected, so neither assign nor unassign may write.
        TOffice_assignmentFrames frame(con); // office chosen, nobody selected
        choose(frame.officeList(), "City Budget Office");
        frame.assign();
        frame.unassign();
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Assignment, ActualOfficeListNeverOffersTheWorkersOwnOffice)
{
    TActual_officeFrames frame(con);
    // The actual office list offers every office except the deployed one. Of health's workers,
    // only abad lacks an actual office.
    choose(frame.deployedOfficeList(), "City Health Office");
    EXPECT_EQ(items(frame.actualOfficeList()),
              (QStringList{"City Budget Office", "City Engineering Office"}));
    EXPECT_EQ(names(frame.deployedGrid()), QStringList{"ABAD, ANA L. JR."});

    choose(frame.actualOfficeList(), "City Budget Office");
    addOffice("City Assessor's Office");
    // Refilling picks up the new office in name order and keeps the current choice.
    frame.refillActualOffices(); // dropping the list down again
    EXPECT_EQ(
        items(frame.actualOfficeList()),
        (QStringList{"City Assessor's Office", "City Budget Office", "City Engineering Office"}));
    EXPECT_EQ(frame.actualOfficeList()->currentText(), "City Budget Office");

    // Switching the deployed office to budget removes budget from the actual list, brings health
    // back, clears the choice and empties the actual grid.
    choose(frame.deployedOfficeList(), "City Budget Office");
    EXPECT_FALSE(items(frame.actualOfficeList()).contains("City Budget Office"));
    EXPECT_TRUE(items(frame.actualOfficeList()).contains("City Health Office"));
    EXPECT_TRUE(frame.actualOfficeList()->currentText().isEmpty());
    EXPECT_TRUE(names(frame.actualGrid()).isEmpty());
}

TEST_F(Assignment, ActualOfficeAssignAndUnassign)
{
    TActual_officeFrames frame(con);
    choose(frame.deployedOfficeList(), "City Health Office");
    choose(frame.actualOfficeList(), "City Budget Office");
    EXPECT_EQ(frame.actualOfficeid(), budget);
    EXPECT_EQ(names(frame.actualGrid()), QStringList{"BAUTISTA, PEDRO"});

    selectWorker(frame.deployedGrid(), abad);
    // abad's actual office becomes budget. He was the deployed grid's only worker, so it empties,
    // and the actual grid lists him with bautista.
    frame.assign();
    EXPECT_EQ(actualOfficeOf(abad).toLongLong(), budget);
    EXPECT_TRUE(names(frame.deployedGrid()).isEmpty());
    EXPECT_EQ(names(frame.actualGrid()), (QStringList{"ABAD, ANA L. JR.", "BAUTISTA, PEDRO"}));

    selectWorker(frame.actualGrid(), bautista);
    frame.unassign();
    // unassign writes NULL, which puts bautista back in the deployed grid.
    EXPECT_TRUE(actualOfficeOf(bautista).isNull());
    EXPECT_EQ(names(frame.deployedGrid()), QStringList{"BAUTISTA, PEDRO"});

    // A new first office empties the actual office: nothing can be assigned until one is
    // chosen again.
    choose(frame.deployedOfficeList(), "City Budget Office");
    // With no actual office chosen after the switch, assigning garcia must write nothing.
    const QString before = snapshot();
    selectWorker(frame.deployedGrid(), garcia);
    frame.assign();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Assignment, ActualOfficeDialogLeavesOutOnlyTheGivenOffice)
{
    struct Case
    {
        qint64 officeid;
        QStringList offered;
    };
    // The dialog leaves out only the office it was given. An id that matches no office, such as
    // 999 or 0, leaves all three offered.
    const Case cases[] = {
        {health, {"City Budget Office", "City Engineering Office"}},
        {999, {"City Budget Office", "City Engineering Office", "City Health Office"}},
        {0, {"City Budget Office", "City Engineering Office", "City Health Office"}},
    };
    for (const Case &c : cases) {
        TActual_AssignForms dialog(con, abad, c.officeid);
        EXPECT_EQ(items(dialog.officeList()), c.offered) << c.officeid;
    }
}

TEST_F(Assignment, ActualOfficeDialogSelectAndNull)
{
    const QString before = snapshot();
    {
        TActual_AssignForms dialog(con, abad, health);
        // With no office chosen, the dialog is rejected and nothing is written.
        dialog.selectOffice(); // no office chosen
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    {
        // A worker id of 0 makes both select and clear write nothing.
        TActual_AssignForms dialog(con, 0, health);
        choose(dialog.officeList(), "City Budget Office");
        dialog.selectOffice(); // no worker
        dialog.clearOffice();
    }
    EXPECT_EQ(snapshot(), before);

    {
        TActual_AssignForms dialog(con, abad, health);
        choose(dialog.officeList(), "City Engineering Office");
        // A chosen office is stored as the worker's actual office and the dialog is accepted.
        dialog.selectOffice();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(actualOfficeOf(abad).toLongLong(), engineering);

    // "Null" brings the worker back among the office's workers without an actual office.
    {
        TActual_AssignForms dialog(con, bautista, health);
        // Clearing writes NULL, so bautista appears again in health's Deployedofficelist.
        dialog.clearOffice();
    }
    EXPECT_TRUE(actualOfficeOf(bautista).isNull());
    EXPECT_EQ(run(QStringLiteral("Deployedofficelist"), {{"value", "%"}, {"officeid", health}}),
              QStringList{"BAUTISTA, PEDRO"});
}

TEST_F(Assignment, OfficeChangeMovesAWorkerIntoTheDeploymentOffice)
{
    // A list fetched elsewhere for another office must not show: the dialog sets up its own.
    run(QStringLiteral("OtherEmp_list"), {{"officeid", budget},
                                          {"value", "zzz%"},
                                          {"date1", "2025-01-01"},
                                          {"date2", "2025-12-31"}});

    Tchangeemp_officesForm dialog(con, health, QStringLiteral("2025-05-01"),
                                  QStringLiteral("2025-05-31"));
    // There are no deployments in this test, so every worker outside health is offered for May.
    EXPECT_EQ(names(dialog.grid()),
              (QStringList{"DELA CRUZ, JUAN S.", "GARCIA, JOSE R.", "REYES, MARIA"}));
    // Typing in the search box refilters the grid. "arc" matches inside "GARCIA".
    dialog.searchBox()->setText(QStringLiteral("arc")); // anywhere in the name
    EXPECT_EQ(names(dialog.grid()), QStringList{"GARCIA, JOSE R."});

    const QString before = snapshot();
    dialog.selectWorker(); // nobody selected
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    selectWorker(dialog.grid(), garcia);
    // The selected worker's office becomes the dialog's office, health, and the dialog is
    // accepted.
    dialog.selectWorker();
    EXPECT_EQ(officeOf(garcia).toLongLong(), health);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The chosen row is registered for the dialog, and its jo_employeeid is garcia.
    EXPECT_EQ(ScreenRegistry::chosen(&dialog).value(QStringLiteral("jo_employeeid")).toLongLong(),
              garcia)
        << "the deployment frame learns whom to offer";
}

TEST_F(Assignment, OfficeChangeWithoutAnOfficeWritesNothing)
{
    // An office id of 0 means no office, so selecting garcia must not move him out of budget, and
    // the dialog is rejected.
    Tchangeemp_officesForm dialog(con, 0, QStringLiteral("2025-05-01"),
                                  QStringLiteral("2025-05-31"));
    // A worker of another office: a click without an office must not take the office away.
    const QString before = snapshot();
    selectWorker(dialog.grid(), garcia);
    dialog.selectWorker();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(officeOf(garcia).toLongLong(), budget);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// Offices whose names differ only in letter case, or hold LIKE wildcards, are each chosen by
// their own key in the office lists: no office is looked up by the name shown.
TEST_F(Assignment, EachOfficeIsChosenByItsKeyWhateverItsName)
{
    // "CITY HEALTH OFFICE" differs from health only in case. "Office_A" and "OfficeXA" would both
    // match the LIKE pattern "Office_A".
    const qint64 upper = addOffice("CITY HEALTH OFFICE");
    const qint64 percent = addOffice("100% Fund Office");
    const qint64 underscore = addOffice("Office_A");
    addOffice("OfficeXA");
    TOffice_assignmentFrames frame(con);
    for (const auto &[name, officeid] :
         {std::pair{"City Health Office", health}, std::pair{"CITY HEALTH OFFICE", upper},
          std::pair{"100% Fund Office", percent}, std::pair{"Office_A", underscore}}) {
        // Each exact name must resolve to its own office id.
        choose(frame.officeList(), QString::fromLatin1(name));
        EXPECT_EQ(frame.officeid(), officeid) << name;
    }
    // Seven offices exist, and leaving out upper by its key leaves six. Health, which has the same
    // name in another case, is kept.
    EXPECT_EQ(OfficeLibrary(con).officeNamesExcept(upper).size(), 6) << "only that one left out";
}

} // namespace
