/*
 * Drives the dialog that assigns funding charges to the lines of one deployment order, using
 * DeploymentFixture's helpers to create offices, charges, headers, workers and lines. The fixture
 * builds one order with three lines, of which only the first starts with a charge, plus a charged
 * line on another order that must stay hidden. Tests choose a charge in the dialog's list, move
 * lines between its uncharged and charged grids, reload the list, and add a charge through the
 * charge form.
 */
#include "DeploymentFixture.h"

#include "deployment/TDeployFundingForms.h"
#include "deployment/Tfunding_forms.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

// An order of three workers, one already charged to "General Fund", and charges enough to
// see which the list offers.
class DeployFunding : public DeploymentFixture
{
protected:
    void SetUp() override
    {
        DeploymentFixture::SetUp();
        const qint64 office = addOffice("City Health Office", "CHO");
        general = addCharge(QStringLiteral("General Fund"));
        trust = addCharge(QStringLiteral("Trust Fund"));
        // Created first, so an unescaped "20% Development Fund" pattern finds it first.
        addCharge(QStringLiteral("2020 Development Fund"));
        development = addCharge(QStringLiteral("20% Development Fund"));
        const qint64 header = addHeader(QStringLiteral("Mar-2000-9"), office);
        const qint64 ana = addWorker("Santos", "Ana", "B", office);
        const qint64 ben = addWorker("Reyes", "Ben", "", office);
        const qint64 cora = addWorker("Cruz", "Cora", "L", office);
        // Only the first line is charged at setup, to General Fund.
        anaLine = addLine(header, ana, day(3, 1), day(3, 31), {}, general);
        benLine = addLine(header, ben, day(3, 1), day(3, 31));
        coraLine = addLine(header, cora, day(3, 1), day(3, 31));
        // Another order's line, charged too, must never show here.
        addLine(addHeader(QStringLiteral("Mar-2000-10"), office),
                addWorker("Lim", "Dan", "", office), day(3, 1), day(3, 31), {}, trust);
    }
    // Reads a line's fundingid straight from the table; the value is null while the line is
    // uncharged.
    QVariant charge(qint64 line) const
    {
        return scalar("SELECT fundingid FROM deployment_orders WHERE deployment_ordersid = :l",
                      {{"l", line}});
    }
    // Collects the combo box items in display order.
    static QStringList offered(const QComboBox *box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items.append(box->itemText(i));
        return items;
    }

    qint64 general = 0, trust = 0, development = 0;
    qint64 anaLine = 0, benLine = 0, coraLine = 0;
};

TEST_F(DeployFunding, OpensWithTheOrdersUnchargedLinesAndNoChargeChosen)
{
    TDeployFundingForms dialog(con, QStringLiteral("mar-2000-9"));
    EXPECT_EQ(dialog.fundid(), 0);
    // The lowercase control number still finds the order's lines. With no charge chosen, fundid is
    // 0 and the charged grid is empty.
    EXPECT_EQ(listed(dialog.unchargedGrid(), "deployment_ordersid"),
              (QList<qint64>{coraLine, benLine}));
    EXPECT_TRUE(listed(dialog.chargedGrid(), "deployment_ordersid").isEmpty());
    // All four charges are offered in ascending order of description, which puts '%' before '0'.
    EXPECT_EQ(offered(dialog.chargeList()),
              (QStringList{"20% Development Fund", "2020 Development Fund", "General Fund",
                           "Trust Fund"}));

    dialog.chargeList()->setCurrentText(QStringLiteral("General Fund"));
    EXPECT_EQ(dialog.fundid(), general);
    // Choosing General Fund fills the charged grid with this order's line on that charge only.
    EXPECT_EQ(listed(dialog.chargedGrid(), "deployment_ordersid"), QList<qint64>{anaLine});
}

TEST_F(DeployFunding, AssignAndUnassignMoveALineBetweenTheListsOnlyWithAChargeChosen)
{
    TDeployFundingForms dialog(con, QStringLiteral("Mar-2000-9"));
    ASSERT_TRUE(select(dialog.unchargedGrid(), "deployment_ordersid", benLine));
    dialog.assignButton()->click();
    // Without a chosen charge, the assign button leaves the line uncharged.
    EXPECT_TRUE(charge(benLine).isNull()) << "no charge chosen: nothing happens";

    dialog.chargeList()->setCurrentText(QStringLiteral("Trust Fund"));
    ASSERT_TRUE(select(dialog.unchargedGrid(), "deployment_ordersid", benLine));
    dialog.assignButton()->click();
    EXPECT_EQ(charge(benLine).toLongLong(), trust);
    EXPECT_EQ(listed(dialog.unchargedGrid(), "deployment_ordersid"), QList<qint64>{coraLine});
    EXPECT_EQ(listed(dialog.chargedGrid(), "deployment_ordersid"), QList<qint64>{benLine});

    ASSERT_TRUE(select(dialog.chargedGrid(), "deployment_ordersid", benLine));
    dialog.unassignButton()->click();
    // Unassigning clears the line's fundingid and returns the line to the uncharged grid.
    EXPECT_TRUE(charge(benLine).isNull());
    EXPECT_EQ(listed(dialog.unchargedGrid(), "deployment_ordersid"),
              (QList<qint64>{coraLine, benLine}));
    EXPECT_TRUE(shown.isEmpty()) << "moves ask nothing";
}

TEST_F(DeployFunding, ChargeIsFoundByItsWholeDescriptionNotAsAPattern)
{
    TDeployFundingForms dialog(con, QStringLiteral("Mar-2000-9"));
    dialog.chargeList()->setCurrentText(QStringLiteral("20% Development Fund"));
    // Read as an ilike pattern, this description would match 2020 Development Fund first. The
    // dialog must resolve the exact description to its own id instead.
    EXPECT_EQ(dialog.fundid(), development);
}

// What the list offers when it drops down.
TEST_F(DeployFunding, DroppedDownListOffersEveryChargeOrTheOrdersOwn)
{
    struct Case
    {
        const char *name;
        bool allCharged;
        QStringList expected;
    };
    const QStringList all{"20% Development Fund", "2020 Development Fund", "General Fund",
                          "Trust Fund"};
    const std::vector<Case> cases = {
        {"a line is uncharged", false, all},
        {"every line is charged", true, {"General Fund", "Trust Fund"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first makes the second and third lines uncharged again, so neither case
        // depends on the other.
        tdb.exec(QStringLiteral("UPDATE deployment_orders SET fundingid = NULL WHERE "
                                "deployment_ordersid IN (:b, :c)"),
                 {{"b", benLine}, {"c", coraLine}});
        if (c.allCharged) {
            tdb.exec(QStringLiteral("UPDATE deployment_orders SET fundingid = :t WHERE "
                                    "deployment_ordersid IN (:b, :c)"),
                     {{"t", trust}, {"b", benLine}, {"c", coraLine}});
        }
        TDeployFundingForms dialog(con, QStringLiteral("Mar-2000-9"));
        dialog.chargeList()->setCurrentText(QStringLiteral("General Fund"));
        // After a reload, the list offers every charge while any line is uncharged. Once all lines
        // are charged, it offers only the charges the order already uses. A chosen charge that is
        // still offered stays chosen.
        dialog.reloadCharges();
        EXPECT_EQ(offered(dialog.chargeList()), c.expected);
        EXPECT_EQ(dialog.chargeList()->currentText(), QStringLiteral("General Fund"))
            << "the chosen charge stays chosen";
        EXPECT_EQ(dialog.fundid(), general);
    }
}

TEST_F(DeployFunding, ChargeNoLongerOfferedIsNoLongerChosen)
{
    tdb.exec(QStringLiteral("UPDATE deployment_orders SET fundingid = :g WHERE "
                            "deployment_ordersid IN (:b, :c)"),
             {{"g", general}, {"b", benLine}, {"c", coraLine}});
    TDeployFundingForms dialog(con, QStringLiteral("Mar-2000-9"));
    dialog.chargeList()->setCurrentText(QStringLiteral("Trust Fund"));
    // With every line on General Fund, only that charge is offered. The earlier Trust Fund choice
    // is therefore cleared, and fundid falls back to 0.
    dialog.reloadCharges();
    EXPECT_EQ(offered(dialog.chargeList()), QStringList{"General Fund"});
    EXPECT_EQ(dialog.chargeList()->currentIndex(), -1);
    EXPECT_EQ(dialog.fundid(), 0) << "nothing may go to a charge the list does not show";
}

// "Add" opens the charge form through the registry; a charge saved there is offered the next
// time the list drops down, even when every line of the order is charged already. Closing the
// form without saving changes nothing.
TEST_F(DeployFunding, ChargeSavedThroughAddIsOfferedAtTheNextDropDown)
{
    // Points the global connection at the test's connection, because the charge form reads it; the
    // pointer is cleared at the end.
    DataCon = &con; // the registry's charge form uses it
    tdb.exec(QStringLiteral("UPDATE deployment_orders SET fundingid = :t WHERE "
                            "deployment_ordersid IN (:b, :c)"),
             {{"t", trust}, {"b", benLine}, {"c", coraLine}});
    TDeployFundingForms dialog(con, QStringLiteral("Mar-2000-9"));
    const QStringList own{"General Fund", "Trust Fund"};
    const auto addThroughForm = [&](const QString &description) {
        // The zero-delay timer fires inside the event loop that addCharge's modal form runs, so
        // the lambda can find that form as the active modal widget. An empty description closes
        // the form without saving.
        QTimer::singleShot(0, [description] {
            auto *form = qobject_cast<Tfunding_forms *>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            if (description.isEmpty()) {
                form->close();
                return;
            }
            form->fundBox()->setPlainText(description);
            form->save();
        });
        dialog.addCharge();
    };

    addThroughForm(QString());
    dialog.reloadCharges();
    EXPECT_EQ(offered(dialog.chargeList()), own) << "a form closed unsaved adds nothing";

    addThroughForm(QStringLiteral("Zeta Fund"));
    dialog.reloadCharges();
    // After a save, the next reload offers every charge plus the new one, even though all lines
    // are charged. A further reload goes back to offering only the order's own charges.
    EXPECT_EQ(offered(dialog.chargeList()),
              (QStringList{"20% Development Fund", "2020 Development Fund", "General Fund",
                           "Trust Fund", "Zeta Fund"}));
    dialog.reloadCharges();
    EXPECT_EQ(offered(dialog.chargeList()), own) << "the new charge is offered once";
    DataCon = nullptr;
}

} // namespace
