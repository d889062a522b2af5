// The contract of services and the workforce listings as registered documents, for
// `talvoro-admin pdf contract` and `talvoro-admin pdf listing`.

#include "contracts/ContractServiceReport.h"
#include "contracts/WorkforceListings.h"
#include "report/DocumentRegistry.h"

namespace {

using namespace report;

// Only exactly ten characters pass, so any other length is refused even when QDate::fromString
// reads it as a valid date. Every refusal throws DocumentUsageError.
QDate isoDate(const QString &text)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid() || text.size() != 10)
        throw DocumentUsageError{};
    return date;
}

// Any word other than the three kinds throws DocumentUsageError, and checkListing relies on that
// throw.
ListingReports::Kind listingKind(const QString &name)
{
    if (name == QLatin1String("charging"))
        return ListingReports::Kind::Charging;
    if (name == QLatin1String("office"))
        return ListingReports::Kind::Office;
    if (name == QLatin1String("active"))
        return ListingReports::Kind::Active;
    throw DocumentUsageError{};
}

// words holds exactly one word, as the registration's minWords and maxWords require.
ReportLayout contract(TDataCon &con, const QStringList &words)
{
    const QString &number = words.first();
    // "#" reads as the empty form of the screen, which has no batch to print.
    const auto document = readContractDocument(con, number);
    if (!document || number == QLatin1String("#"))
        throw DocumentNotFound{QStringLiteral("no contract numbered \"%1\"").arg(number)};
    return ContractServiceReport::layout(*document);
}

// Validates the three words before any database work. The returned values are discarded, and only
// the throws matter.
void checkListing(const QStringList &words)
{
    listingKind(words.at(0));
    isoDate(words.at(1));
    isoDate(words.at(2));
}

// Both dates pass through choosePeriod, and its result is what data() reads. The kind word is
// converted only after the data is read.
ReportLayout listing(TDataCon &con, const QStringList &words)
{
    WorkforceListings listings(con);
    const auto data =
        listings.data(listings.choosePeriod(isoDate(words.at(1)), isoDate(words.at(2))));
    return ListingReports::layout(listingKind(words.at(0)), data);
}

const DocumentRegistrar registrar([] {
    DocumentRegistry::add({
        .name = QStringLiteral("contract"),
        .description = QStringLiteral("a contract of services by its batch number (e.g. 2025-1)"),
        .usage = QStringLiteral("talvoro-admin pdf contract NUMBER FILE.pdf"),
        .minWords = 1,
        .maxWords = 1,
        .check = {},
        .layout = contract,
        .samples = {},
    });
    // Three words are required and checkListing runs as the check step, whereas "contract" takes
    // one word and has no check.
    DocumentRegistry::add({
        .name = QStringLiteral("listing"),
        .description = QStringLiteral(
            "the workforce listing by charging, by office or of active workers for a period"),
        .usage = QStringLiteral(
            "talvoro-admin pdf listing charging|office|active FROM TO FILE.pdf (yyyy-mm-dd)"),
        .minWords = 3,
        .maxWords = 3,
        .check = checkListing,
        .layout = listing,
        .samples = {},
    });
});

} // namespace
