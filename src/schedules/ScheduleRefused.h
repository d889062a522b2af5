#pragma once

#include <QString>
#include <stdexcept>

// An action on a worker's schedule that was refused before anything was written; what() is the
// text the screen shows (warning icon) and talvoro-admin prints.
class ScheduleRefused : public std::runtime_error
{
public:
    explicit ScheduleRefused(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }

    static constexpr char kDtrExists[] = "The DTR of this month already exists!";
    static constexpr char kChangedElsewhere[] = "This schedule was changed on another workstation!";
};
