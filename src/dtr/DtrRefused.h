#pragma once

#include <QString>
#include <stdexcept>

// A DTR action refused before anything was written; what() is the text the screen shows
// (warning icon, empty caption) and talvoro-admin prints.
class DtrRefused : public std::runtime_error
{
public:
    explicit DtrRefused(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }

    static constexpr char kChangedElsewhere[] = "This DTR was changed on another workstation!";
    static constexpr char kNoContract[] = "No contract covers this month!";
    static constexpr char kNegativeNet[] = "Net pay cannot be below zero!";
    static constexpr char kBasisAboveZero[] = "Working days must be above 0!";
    static constexpr char kNoPeriod[] = "No pay period of this month is open!";
    static constexpr char kPeriodFinished[] = "This period is already finished!";
    static constexpr char kDayFinished[] = "This day is already finished!";
    static constexpr char kDoneNotAllowed[] = "This period cannot be finished yet!";
};
