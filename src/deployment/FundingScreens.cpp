// The funding library's named query and screens, registered when the program loads.

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "deployment/Tfunding_forms.h"
#include "deployment/Tfundinglib_Frames.h"
#include "ui/ScreenRegistry.h"

namespace {

void registerFundingQueries(QueryCatalogue &catalogue)
{
    // Charges by description, numbered "1.", "2.", ... in that order. `value` starts unset.
    catalogue.add(QStringLiteral("Funding_list"),
                  QStringLiteral("SELECT concat(ROW_NUMBER() OVER(ORDER BY description),'.') as "
                                 "ROW_NUMBER, fundingid, description, charge_code FROM "
                                 "funding_charges WHERE description ilike :value ORDER BY "
                                 "description"));
}

void registerFundingScreens()
{
    ScreenRegistry::addFrame(QStringLiteral("Tfundinglib_Frames"),
                             [] { return new Tfundinglib_Frames(*DataCon); });
    // Other screens open it for new charges only, with any mode but "edit".
    ScreenRegistry::addDialog(QStringLiteral("Tfunding_forms"), [](const QVariantMap &args) {
        return new Tfunding_forms(*DataCon, args.value(QStringLiteral("mode")).toString(),
                                  args.value(QStringLiteral("funding_id")).toLongLong());
    });
}

const QueryRegistrar queries(registerFundingQueries);
const ScreenRegistrar screens(registerFundingScreens);

} // namespace
