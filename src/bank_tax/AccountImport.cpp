// Loading the bank's list of opened accounts from a CSV file (talvoro-admin bank
// import-accounts).

#include "bank_tax/AccountMatching.h"

#include "db/DataCon.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

// One record of RFC 4180 text starting at `at`; advances `at` past its line end. false when a
// quoted field is not closed or text follows a closing quote.
bool readRecord(const QString &text, qsizetype &at, QStringList &fields)
{
    fields.clear();
    QString field;
    bool quoted = false, wasQuoted = false;
    while (at < text.size()) {
        const QChar c = text.at(at++);
        if (quoted) {
            if (c != QLatin1Char('"')) {
                field += c;
            } else if (at < text.size() && text.at(at) == QLatin1Char('"')) {
                field += c;
                ++at;
            } else {
                quoted = false;
            }
        } else if (c == QLatin1Char('"') && field.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            fields.append(field);
            field.clear();
            wasQuoted = false;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && at < text.size() && text.at(at) == QLatin1Char('\n'))
                ++at;
            break;
        } else if (wasQuoted) {
            return false;
        } else {
            field += c;
        }
    }
    fields.append(field);
    return !quoted;
}

} // namespace

AccountMatching::ImportResult AccountMatching::importCsv(const QString &text)
{
    ImportResult result;
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,30}$"));
    QJsonArray rows;
    qsizetype at = 0;
    int lineNo = 0;
    QStringList fields;
    while (at < text.size()) {
        ++lineNo;
        if (!readRecord(text, at, fields)) {
            result.error = QStringLiteral("line %1: a quoted field is not closed").arg(lineNo);
            return result;
        }
        if (fields.size() == 1 && fields.first().trimmed().isEmpty())
            continue; // blank line
        const QString name = fields.value(0).trimmed();
        const QString account = fields.value(1).trimmed();
        if (lineNo == 1 && fields.size() == 2 && !digits.match(account).hasMatch() &&
            !account.contains(QRegularExpression(QStringLiteral("[0-9]"))))
            continue; // the line naming the columns
        if (fields.size() != 2 || name.isEmpty() || !digits.match(account).hasMatch()) {
            result.error = QStringLiteral("line %1: expected an account holder name and an "
                                          "account number of digits")
                               .arg(lineNo);
            return result;
        }
        rows.append(QJsonObject{{QStringLiteral("emp_name"), name},
                                {QStringLiteral("account_num"), account}});
    }
    // One statement: every row lands or none; a row already present (same name and number)
    // is skipped, as is a repeat within the file.
    const int total = int(rows.size());
    result.imported = m_con.transact([&] {
        QSqlQuery q = m_con.exec(
            QStringLiteral("WITH x AS (SELECT DISTINCT emp_name, account_num FROM "
                           "json_to_recordset(:rows::json) AS r(emp_name text, account_num text)), "
                           "ins AS (INSERT INTO dbp_tempaccount(emp_name, account_num) SELECT "
                           "emp_name, account_num FROM x WHERE NOT EXISTS (SELECT 1 FROM "
                           "dbp_tempaccount d WHERE d.emp_name = x.emp_name AND d.account_num = "
                           "x.account_num) RETURNING 1) SELECT count(*) FROM ins"),
            {{QStringLiteral("rows"),
              QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))}});
        q.next();
        return q.value(0).toInt();
    });
    result.skipped = total - result.imported;
    result.ok = true;
    return result;
}
