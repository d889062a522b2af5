/*
 * Turns the "csv contract" and "csv listing" command words into CSV on standard output. csv()
 * checks the words and parses the dates before any database work. It then opens a Connection and
 * reads either one contract document or the workforce listing data for a period. contractCsv or
 * listingCsv write that data, sending every value through csvLine and csvField. Failures travel as
 * exceptions (UsageError, NotFound, and the settings and database errors), and guarded turns each
 * of them into an exit code and a message on err.
 */
#include "admin/ContractCommands.h"

#include "contracts/ContractServiceReport.h"
#include "contracts/WorkforceListings.h"
#include "core/CsvWriter.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlConfig.h"

namespace ContractCommands {
namespace {

// Written to standard output for --help and to err whenever a UsageError is thrown.
const char kUsage[] =
    "usage: talvoro-admin pdf contract NUMBER FILE.pdf\n"
    "       talvoro-admin pdf listing charging|office|active FROM TO FILE.pdf\n"
    "       talvoro-admin csv contract NUMBER\n"
    "       talvoro-admin csv listing charging|charging-totals|office|active|as-of FROM TO\n"
    "dates as yyyy-mm-dd\n";

// Thrown for any bad argument; it carries no text because guarded answers it with the whole usage
// text.
struct UsageError
{
};
struct NotFound
{
    QString message;
};

// Only a valid date written in exactly ten characters passes; anything else becomes a usage error
// (exit 2), never a database error.
QDate isoDate(const QString &text)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid() || text.size() != 10)
        throw UsageError{};
    return date;
}

// A value as these listings print it (money with two decimals, dates ISO), quoted for CSV.
QString csvField(const QVariant &value)
{
    QString text;
    // A QDateTime goes through toDate, so its time of day is dropped; a double 1234.5 becomes
    // "1234.50" with no grouping; any other value is its text with surrounding spaces trimmed.
    switch (value.typeId()) {
    case QMetaType::Double:
        text = QString::number(value.toDouble(), 'f', 2);
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        text = value.toDate().toString(Qt::ISODate);
        break;
    default:
        text = value.toString().trimmed();
    }
    return CsvWriter::quoted(text);
}

void csvLine(QTextStream &out, const QVariantList &fields)
{
    QStringList texts;
    for (const QVariant &f : fields)
        texts.append(csvField(f));
    out << texts.join(QLatin1Char(',')) << '\n';
}

struct Connection
{
    // The open, the schema check and the standard queries run in this order inside the
    // constructor, so an existing Connection is ready for the readers; any failure throws out of
    // the constructor into guarded.
    explicit Connection(const QString &configPath) : con(nullptr, QStringLiteral("admin-contracts"))
    {
        con.open(SqlConfigFile::readFile(configPath));
        con.requireSchema();
        con.catalogue().addStandardQueries();
    }
    TDataCon con;
};

ContractDocument contract(TDataCon &con, const QString &number)
{
    const auto document = readContractDocument(con, number);
    // A missing document and the number "#" are both reported as an unknown contract, which
    // guarded turns into exit 1.
    if (!document || number == QLatin1String("#"))
        throw NotFound{QStringLiteral("no contract numbered \"%1\"").arg(number)};
    return *document;
}

WorkforceListings::Data listing(TDataCon &con, const QDate &from, const QDate &to)
{
    WorkforceListings listings(con);
    // The period is chosen from the two dates first, and the data is then read for that chosen
    // period.
    return listings.data(listings.choosePeriod(from, to));
}

void contractCsv(const ContractDocument &d, QTextStream &out)
{
    // The header's column order must match the order of the fields in each csvLine call below.
    out << "no,fullname,rate,date_from,date_to,charge,office,tin_no,group\n";
    for (const QVariantMap &l : d.lines)
        csvLine(out, {l.value("row_number"), l.value("fullname"), l.value("jo_rate"),
                      l.value("cdate_from"), l.value("cdate_to"), l.value("description"),
                      l.value("shortname"), l.value("tin_no"), l.value("groupings")});
}

// "No." restarts under each charge and each office, as printed.
void listingCsv(const QString &kind, const WorkforceListings::Data &d, QTextStream &out)
{
    // A new charge starts whenever the description differs from the previous row's, so for
    // descriptions A, A, B the rows get charge_no 1, 1, 2 and no 1, 2, 1; this relies on the rows
    // arriving grouped by description.
    if (kind == QLatin1String("charging")) {
        out << "charge_no,description,no,fullname,rate\n";
        int charge = 0, no = 0;
        QVariant last;
        for (const QVariantMap &r : d.workers) {
            if (charge == 0 || r.value("description") != last) {
                ++charge;
                no = 0;
                last = r.value("description");
            }
            csvLine(out, {charge, r.value("description"), ++no, r.value("fullname"),
                          r.value("jo_rate")});
        }
    } else if (kind == QLatin1String("charging-totals")) {
        out << "description,total\n";
        for (const QVariantMap &r : d.totals)
            csvLine(out, {r.value("description"), r.value("totals")});
        // The closing line puts the employee count after the per-charge totals.
        csvLine(out, {QStringLiteral("TOTAL JOB ORDER WORKERS :"), d.employees});
    } else if (kind == QLatin1String("office")) {
        out << "officename,no,fullname,rate\n";
        int no = 0;
        QVariant last;
        for (const QVariantMap &r : d.officeRows) {
            // no is reset to 0 when officenames changes, so the ++no below numbers each office's
            // rows from 1.
            if (no == 0 || r.value("officenames") != last) {
                no = 0;
                last = r.value("officenames");
            }
            csvLine(out, {r.value("officenames"), ++no, r.value("fullname"), r.value("jo_rate")});
        }
    } else if (kind == QLatin1String("active")) {
        out << "no,fullname,office,status\n";
        int no = 0;
        for (const QVariantMap &r : d.active)
            csvLine(out, {++no, r.value("fullname"), r.value("shortname"),
                          r.value("status_appointment")});
    } else {
        // Only "as-of" reaches this branch, because csv() has already checked the kind against its
        // list.
        out << "as_of\n";
        csvLine(out, {d.asOf});
    }
}

// Runs the work and maps its exceptions: UsageError to 2 with the usage text, NotFound and
// settings or database errors to 1 with a single line naming the command; any other exception
// passes through.
template <typename Work> int guarded(const char *command, QTextStream &err, Work &&work)
{
    try {
        return work();
    } catch (const UsageError &) {
        err << kUsage;
        return 2;
    } catch (const NotFound &e) {
        err << "talvoro-admin " << command << ": " << e.message << Qt::endl;
        return 1;
    } catch (const SettingsError &e) {
        err << "talvoro-admin " << command << ": " << e.message() << Qt::endl;
        return 1;
    } catch (const DbError &e) {
        err << "talvoro-admin " << command << ": " << e.message().simplified() << Qt::endl;
        return 1;
    }
}

} // namespace

int csv(const QStringList &args, QTextStream &out, QTextStream &err, const QString &configPath)
{
    return guarded("csv", err, [&] {
        // --help is recognised only as the first word.
        if (args.value(0) == QLatin1String("--help")) {
            out << kUsage;
            return 0;
        }
        // The encoding is set before any row is written, so all of the output is UTF-8.
        out.setEncoding(QStringConverter::Utf8);
        // "contract" with other than exactly one number falls through to the listing check below
        // and ends as a usage error.
        if (args.size() == 2 && args.at(0) == QLatin1String("contract")) {
            Connection c(configPath);
            contractCsv(contract(c.con, args.at(1)), out);
            return 0;
        }
        static const QStringList kinds{"charging", "charging-totals", "office", "active", "as-of"};
        if (args.size() != 4 || args.at(0) != QLatin1String("listing") ||
            !kinds.contains(args.at(1)))
            throw UsageError{};
        // The dates are parsed before the Connection is opened, so bad dates exit 2 without
        // touching the database.
        const QDate from = isoDate(args.at(2)), to = isoDate(args.at(3));
        Connection c(configPath);
        listingCsv(args.at(1), listing(c.con, from, to), out);
        return 0;
    });
}

} // namespace ContractCommands
