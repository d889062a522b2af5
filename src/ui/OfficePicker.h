#pragma once

#include "core/OfficeName.h"

#include <QComboBox>
#include <functional>

// The office list of every screen: shows the names, keeps each office's key as item data and
// hands back the key of the office chosen, so an office is never looked up by its displayed
// name. Nothing chosen is office 0. Made editable (setEditable(true)), a typed name chooses
// the office of exactly that name.
class OfficePicker : public QComboBox
{
    Q_OBJECT

public:
    // The key of the entry that stands for every office (see setOffices).
    static constexpr qint64 kAll = -1;

    explicit OfficePicker(QWidget *parent = nullptr);

    // Replaces the offices offered, followed by an entry allText that stands for every office
    // (key kAll) when allText is given. The office chosen stays chosen, unannounced, while it is
    // still offered; otherwise nothing is chosen and that is announced (officeChosen(0)).
    void setOffices(const OfficeNames &offices, const QString &allText = {});
    // The key of the office chosen; 0 when none.
    qint64 officeid() const;
    // Chooses the office with that key (announced as a user's choice would be); false, and
    // nothing chosen, when it is not offered.
    bool choose(qint64 officeid);

    // Runs just before the list opens (a list that must be brought up to date first).
    std::function<void()> beforePopup;
    void showPopup() override;

signals:
    // The office chosen changed (by the user, through choose() or because it is no longer
    // offered); 0 when none is chosen.
    void officeChosen(qint64 officeid);

private:
    void announce();

    qint64 m_announced = 0;
};
