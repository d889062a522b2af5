#pragma once

class QueryCatalogue;

// Registers the data module's own named queries. Each subsystem registers its lists the same
// way from its own register function; the program calls them all at start-up.
void registerCoreQueries(QueryCatalogue &catalogue);
