/*
 * Adds the data module's one named query, "Specialquery", to the catalogue; it reads the office
 * table's columns and, through limit 1, at most one row.
 */
#include "db/CoreQueries.h"

#include "db/QueryCatalogue.h"

void registerCoreQueries(QueryCatalogue &catalogue)
{
    // Scratch query with the office columns, reused for single-record reads.
    catalogue.add(QStringLiteral("Specialquery"),
                  QStringLiteral("SELECT officeid, officename, shortname, office_address, "
                                 "contact_no, head_fname, head_mname, head_lname, head_ext, "
                                 "head_postion, office_type, main_office, head_designation, "
                                 "office_code FROM office limit 1"));
}
