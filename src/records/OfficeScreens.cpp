// The office library's named query and screens, registered when the program loads.

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "records/TOfficeFramelist.h"
#include "records/TOffice_forms.h"
#include "ui/ScreenRegistry.h"

namespace {

void registerOfficeQueries(QueryCatalogue &catalogue)
{
    // Offices by name; other screens pick offices from it too. `value` starts unset.
    catalogue.add(QStringLiteral("Office_list"),
                  QStringLiteral("SELECT officeid, officename, shortname, office_address, "
                                 "contact_no, head_fname, head_mname, head_lname, head_ext, "
                                 "head_postion FROM office WHERE officename ilike :value "
                                 "ORDER BY officename"));
}

void registerOfficeScreens()
{
    ScreenRegistry::addFrame(QStringLiteral("TOfficeFramelist"),
                             [] { return new TOfficeFramelist(*DataCon); });
    ScreenRegistry::addDialog(QStringLiteral("TOffice_forms"), [](const QVariantMap &args) {
        return new TOffice_forms(*DataCon, args.value(QStringLiteral("mode")).toString(),
                                 args.value(QStringLiteral("officeid")).toLongLong());
    });
}

const QueryRegistrar queries(registerOfficeQueries);
const ScreenRegistrar screens(registerOfficeScreens);

} // namespace
