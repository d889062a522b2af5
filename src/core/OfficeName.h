#pragma once

#include <QList>
#include <QString>

// An office as a list offers it: the key that is stored and the name that is shown. Two offices
// may have names that differ only in letter case, or names with "%" or "_" in them: the key,
// never the name, says which office was chosen.
struct OfficeName
{
    qint64 officeid = 0;
    QString officename;
};

using OfficeNames = QList<OfficeName>;
