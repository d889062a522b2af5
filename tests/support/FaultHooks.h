#pragma once

#include "db/DataCon.h"

#include <memory>

// Drops the connection once, right after the server ran the first COMMIT: the program never
// hears that its change landed.
inline void dropAfterFirstCommit(TDataCon &con)
{
    auto armed = std::make_shared<bool>(true);
    con.setFaultHook([armed](const QString &sql) {
        if (sql != QLatin1String("COMMIT") || !*armed)
            return false;
        *armed = false;
        return true;
    });
}
