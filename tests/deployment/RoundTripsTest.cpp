#include "DeploymentFixture.h"

#include "deployment/TJODeployment_Frames.h"
#include "ui/DateBox.h"
#include "ui/OfficePicker.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// What an action costs a clerk 20 ms from the server: round trips, BEGIN and COMMIT included
// (a statement's first PREPARE on the connection is not counted).
class DeploymentRoundTrips : public DeploymentFixture
{
protected:
    void SetUp() override
    {
        DeploymentFixture::SetUp();
        health = addOffice("City Health Office", "CHO");
        for (const char *name : {"Ana", "Ben", "Cora"})
            workers.append(addWorker("Reyes", name, "", health));
    }
    template <typename Action> int cost(Action action)
    {
        const int before = con.roundTrips();
        action();
        return con.roundTrips() - before;
    }
    qint64 health = 0;
    QList<qint64> workers;
};

TEST_F(DeploymentRoundTrips, AddingAWorkerAndSettingThePeriodStayWithinFive)
{
    TJODeployment_Frames frame(con);
    frame.officeList()->setCurrentText(QStringLiteral("City Health Office"));
    frame.dateFrom()->setValue(day(3, 1));
    // Warm: each statement's first run prepares it.
    frame.dateTo()->setValue(day(3, 30));
    ASSERT_TRUE(select(frame.candidateGrid(), "jo_employeeid", workers.at(0)));
    frame.addButton()->click();
    ASSERT_TRUE(select(frame.candidateGrid(), "jo_employeeid", workers.at(1)));
    frame.addButton()->click();

    EXPECT_LE(cost([&] { frame.dateTo()->setValue(day(3, 31)); }), 5) << "setting the period";
    ASSERT_TRUE(select(frame.candidateGrid(), "jo_employeeid", workers.at(2)));
    const int later = cost([&] { frame.addButton()->click(); });
    EXPECT_LE(later, 5) << "adding a later line";
    std::printf("round trips: period %d, later line %d\n",
                cost([&] { frame.dateTo()->setValue(day(3, 30)); }), later);

    // The first line of another order: the number, the header and the line, with the refreshes.
    tdb.exec(QStringLiteral("DELETE FROM deployment_orders WHERE jo_employeeid = :w"),
             {{QStringLiteral("w"), workers.at(2)}});
    TJODeployment_Frames next(con);
    next.officeList()->setCurrentText(QStringLiteral("City Health Office"));
    next.dateFrom()->setValue(day(4, 1));
    next.dateTo()->setValue(day(4, 30));
    ASSERT_TRUE(select(next.candidateGrid(), "jo_employeeid", workers.at(2)));
    EXPECT_LE(cost([&] { next.addButton()->click(); }), 5) << "adding the first line";
    EXPECT_EQ(next.numberLabel()->text(), numberPrefix() + QStringLiteral("-2"));
}

} // namespace
