#pragma once

class QueryCatalogue;

// The shell's named query (the Employee's Profile home list) and its frames.
void registerShellQueries(QueryCatalogue &catalogue);
void registerShellScreens();
