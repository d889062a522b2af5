#pragma once

#include <QDate>
#include <QString>
#include <optional>

class TDataCon;

// Changes to batches that exist: one line's rate and dates, bulk rate moves, the charge of a
// whole batch, the recommending-approval block, the job descriptions attached to a batch and the
// job-description library. Each method is one user action in one transaction; failures of the
// database throw DbError, input that cannot be saved throws std::invalid_argument.
class ContractReview
{
public:
    explicit ContractReview(TDataCon &con) : m_con(con) {}

    // A rate typed in a box: a number (digits and one '.'); nothing for "", "." or junk.
    static std::optional<double> parseRate(const QString &text);

    // The line editor's "Save": the deployment line's custom end (date_custom) becomes the new
    // "Date to" when it differs from the line's own date_to (compared as dates), else NULL;
    // then the contract line takes the rate and both dates.
    void saveLine(qint64 contract_servid, qint64 deployid, double rate, const QDate &from,
                  const QDate &to);

    // Moves one line to another rate. False (nothing written) for a rate of 0.
    bool moveRate(qint64 contract_servid, double newRate);

    // The description of the charge of the batch's lines (the first when they differ).
    QString chargeOfBatch(qint64 contract_ids);
    // Charges every line of the batch to fundid.
    void changeCharge(const QString &number, qint64 fundid);

    // --- recommending approval --------------------------------------------------------------
    struct Recommender
    {
        QString status; // "Custom", "Default" or "No Data Found!"
        QString fullname;
        QString positions;
    };
    // The batch's own recommender, else the head of the batch's office.
    Recommender proposal(qint64 contract_ids);
    void assignRecommender(qint64 contract_ids, const QString &fullname, const QString &position);
    void resetRecommender(qint64 contract_ids);
    // The upper-cased custom recommender of the batch, empty when it has none.
    QString recommenderName(qint64 contract_ids);

    // --- job descriptions -------------------------------------------------------------------
    // Attaches a library text to the batch of that number (the same text may be attached twice).
    void attachDescription(const QString &number, qint64 job_descripid);
    void detachDescription(qint64 cont_jodescripid);
    // Whether another library text reads the same, letter case aside (exceptId: the one edited).
    bool isDuplicateDescription(const QString &text, qint64 exceptId = 0);
    // An empty text is not saved (throws std::invalid_argument).
    void saveDescription(const QString &text);
    void updateDescription(qint64 job_descripid, const QString &text);

private:
    TDataCon &m_con;
};
