#pragma once

#include <QDate>
#include <functional>

class TDataCon;

// The DTR generator: a month of day rows for every worker whose contract reaches the month
// and who has no day row in it yet, one month per worker however many contract lines cover it.
struct GeneratorMonth
{
    QDate fulldate, mydate1;
    int work_setdays1 = 0; // shown as "20 Working Days"
    int totalgen = 0;      // workers to generate
};

struct GeneratorResult
{
    int workers = 0; // workers given a month
    int rows = 0;    // day rows written
};

class DtrGenerator
{
public:
    explicit DtrGenerator(TDataCon &con) : m_con(con) {}

    // The month chosen: its working days and the workers still to generate.
    GeneratorMonth prepare(const QDate &month);

    // Writes the rows in a few set-based batches of one transaction, under the month's
    // exclusive lock (a schedule commit of the month waits, or went first and its worker is
    // skipped). progress(done, total) is called after each batch.
    GeneratorResult generate(const QDate &month,
                             const std::function<void(int done, int total)> &progress = {});

    static constexpr int kBatches = 6;
    // The insert of one batch: the month (:f, :l) of each worker in :ids (a bigint[] text).
    static QString batchInsert();

private:
    TDataCon &m_con;
};
