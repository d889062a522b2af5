/*
 * Drives ContractReview against a real database and checks what each call leaves in the tables or
 * named queries. SetUp creates one office, one charge, two workers and the batch "2025-1". That
 * batch has a single line for `ana`, linked to her deployment; `ben` has no line until a test adds
 * one. Each test calls review methods in the order a screen would, then reads the results back
 * with scalar or listed.
 */
#include "ContractFixture.h"
#include "QtPrinters.h"

#include "contracts/ContractReview.h"

namespace {

class ContractReviewTest : public ContractFixture
{
protected:
    void SetUp() override
    {
        ContractFixture::SetUp();
        office = addOffice("City Health Office", "CHO");
        charge = addCharge("General Fund");
        ana = addWorker("Santos", "Ana", office);
        ben = addWorker("Reyes", "Ben", office);
        const qint64 order = addOrder("Jan-2025-1", office);
        deployment = addDeployment(order, ana, QDate(2025, 1, 1), QDate(2025, 6, 30), charge);
        batch = addBatch("2025-1", office);
        line = addLine(batch, ana, office, QDate(2025, 1, 1), QDate(2025, 6, 30), 9000, charge,
                       deployment);
    }

    // Built with the fixture, before SetUp inserts any rows; con belongs to the base class, so it
    // already exists at this point.
    ContractReview review{con};
    qint64 office = 0, charge = 0, ana = 0, ben = 0, deployment = 0, batch = 0, line = 0;
};

TEST_F(ContractReviewTest, LineEditorKeepsACustomEndOnlyWhenItDiffersFromTheDeployment)
{
    // The deployment ends 2025-06-30. An earlier or later end is kept in date_custom, and the same
    // end clears it to NULL, which reads as "". The cases run in order on one line, so the second
    // case also shows an existing custom end being removed.
    const std::pair<QDate, QString> cases[] = {
        {QDate(2025, 5, 31), "2025-05-31"},
        {QDate(2025, 6, 30), ""},
        {QDate(2025, 7, 15), "2025-07-15"},
    };
    for (const auto &[to, custom] : cases) {
        review.saveLine(line, deployment, 9500.5, QDate(2025, 1, 2), to);
        EXPECT_EQ(scalar("SELECT coalesce(to_char(date_custom, 'YYYY-MM-DD'), '') FROM "
                         "deployment_orders WHERE deployment_ordersid = :d",
                         {{"d", deployment}})
                      .toString(),
                  custom);
        // concat prints the rate 9500.5 as "9500.5", and each pass must also write the new start
        // and end into the line.
        EXPECT_EQ(scalar("SELECT concat(jo_rate, '|', to_char(cdate_from, 'YYYY-MM-DD'), '|', "
                         "to_char(cdate_to, 'YYYY-MM-DD')) FROM contract_services WHERE "
                         "contract_servid = :l",
                         {{"l", line}})
                      .toString(),
                  QStringLiteral("9500.5|2025-01-02|") + to.toString(Qt::ISODate));
    }
    // A period that ends before it starts is refused before anything is written.
    EXPECT_THROW(review.saveLine(line, deployment, 1, QDate(2025, 3, 1), QDate(2025, 2, 1)),
                 std::invalid_argument);
    // The rate is still 9500.5 from the last loop pass, which shows the refused call wrote
    // nothing.
    EXPECT_EQ(
        scalar("SELECT jo_rate FROM contract_services WHERE contract_servid = :l", {{"l", line}})
            .toDouble(),
        9500.5);
}

TEST_F(ContractReviewTest, RatesAreNumbersAndZeroMovesNothing)
{
    // Accepted: digits with at most one dot and a digit on at least one side of it. Refused: a
    // lone dot, empty text, a second dot, a sign or letters.
    const std::pair<const char *, std::optional<double>> texts[] = {
        {"9500", 9500.0},        {"9500.50", 9500.5},  {".5", 0.5},
        {"12.", 12.0},           {".", std::nullopt},  {"", std::nullopt},
        {"1.2.3", std::nullopt}, {"-5", std::nullopt}, {"abc", std::nullopt}};
    for (const auto &[text, expected] : texts)
        EXPECT_EQ(ContractReview::parseRate(QLatin1String(text)), expected) << text;

    // Adds a second line at 9000, so default_rate has two rows for batch "2025-1".
    const qint64 benLine =
        addLine(batch, ben, office, QDate(2025, 1, 1), QDate(2025, 6, 30), 9000, charge);
    const auto atRate = [&](const char *query, double rate) {
        return listed(query, {{"rate", rate}, {"cont_num", "2025-1"}}, "contract_servid");
    };
    // Two workers at one rate are listed together and move one at a time.
    EXPECT_EQ(atRate("default_rate", 9000).size(), 2);
    // A zero rate is refused and moves nothing; the move to 10000 takes only `line`, leaving
    // `benLine` at the default rate.
    EXPECT_FALSE(review.moveRate(line, 0));
    EXPECT_TRUE(review.moveRate(line, 10000));
    EXPECT_EQ(atRate("default_rate", 9000), QStringList{QString::number(benLine)});
    EXPECT_EQ(atRate("updated_rate", 10000), QStringList{QString::number(line)});
}

TEST_F(ContractReviewTest, ChangingTheChargeRewritesEveryLineOfTheBatchOnly)
{
    addLine(batch, ben, office, QDate(2025, 1, 1), QDate(2025, 6, 30), 9000, charge);
    // This batch's number begins with "2025-1", so only an exact number match keeps its line on
    // the old charge.
    const qint64 otherBatch = addBatch("2025-10", office);
    addLine(otherBatch, ben, office, QDate(2025, 7, 1), QDate(2025, 12, 31), 9000, charge);
    const qint64 special = addCharge("Special Fund");
    review.changeCharge("2025-1", special);
    EXPECT_EQ(
        scalar("SELECT count(*) FROM contract_services WHERE fundingid = :f", {{"f", special}})
            .toInt(),
        2);
    EXPECT_EQ(scalar("SELECT fundingid FROM contract_services WHERE contract_ids = :b",
                     {{"b", otherBatch}})
                  .toLongLong(),
              charge);
}

TEST_F(ContractReviewTest, RecommenderIsTheBatchsOwnElseTheOfficeHead)
{
    EXPECT_EQ(review.proposal(batch).status, QStringLiteral("No Data Found!"));
    // The UPDATE has no WHERE, so every office gets this head; SetUp created only one office.
    tdb.exec("UPDATE office SET head_fname = 'Maria', head_mname = 'Lopez', head_lname = "
             "'Garcia', head_ext = '', head_postion = 'City Health Officer'");
    const auto head = review.proposal(batch);
    EXPECT_EQ(head.status, QStringLiteral("Default"));
    // The default recommender is the head's first name, middle initial with a dot, and last name,
    // all in upper case.
    EXPECT_EQ(head.fullname, QStringLiteral("MARIA L. GARCIA"));
    EXPECT_EQ(head.positions, QStringLiteral("City Health Officer"));

    review.assignRecommender(batch, "Jose Rizal", "Administrator");
    const auto custom = review.proposal(batch);
    EXPECT_EQ(custom.status, QStringLiteral("Custom"));
    EXPECT_EQ(custom.fullname, QStringLiteral("Jose Rizal"));
    // proposal returns the custom name as entered, while recommenderName returns it in upper case;
    // after the reset it is empty.
    EXPECT_EQ(review.recommenderName(batch), QStringLiteral("JOSE RIZAL"));
    review.resetRecommender(batch);
    EXPECT_EQ(review.proposal(batch).status, QStringLiteral("Default"));
    EXPECT_TRUE(review.recommenderName(batch).isEmpty());
}

TEST_F(ContractReviewTest, JobDescriptionsAttachInOrderAndTheLibraryRefusesDuplicatesAndBlanks)
{
    review.saveDescription("Encodes records");
    review.saveDescription("Cleans the office");
    // `encodes` is looked up by its text, and `cleans` is the last description saved.
    const qint64 encodes = scalar("SELECT job_descripid FROM job_description WHERE "
                                  "descrip_content = 'Encodes records'")
                               .toLongLong();
    const qint64 cleans = lastKey("job_description", "job_descripid");
    // The duplicate check ignores case, skips the row whose key is passed, and treats "%" as text
    // rather than a pattern.
    EXPECT_TRUE(review.isDuplicateDescription("ENCODES RECORDS"));
    EXPECT_FALSE(review.isDuplicateDescription("Encodes records", encodes)) << "itself";
    EXPECT_FALSE(review.isDuplicateDescription("Encodes%"));
    EXPECT_THROW(review.saveDescription("   "), std::invalid_argument);

    review.attachDescription("2025-1", cleans);
    review.attachDescription("2025-1", encodes);
    review.attachDescription("2025-1", cleans); // the same text twice is allowed
    // Attachments are listed in the order they were made, duplicates included, and numbered "1.",
    // "2.", "3.".
    EXPECT_EQ(listed("JOB_ContDescriplist", {{"value", "2025-1"}}, "descrip_content"),
              (QStringList{"Cleans the office", "Encodes records", "Cleans the office"}));
    EXPECT_EQ(listed("JOB_ContDescriplist", {{"value", "2025-1"}}, "row_number"),
              (QStringList{"1.", "2.", "3."}));
    // Detaching the last attachment leaves the first two.
    review.detachDescription(lastKey("cont_jodescrip", "cont_jodescripid"));
    EXPECT_EQ(listed("JOB_ContDescriplist", {{"value", "2025-1"}}, "descrip_content").size(), 2);
}

} // namespace
