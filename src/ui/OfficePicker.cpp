#include "ui/OfficePicker.h"

#include <QLineEdit>
#include <QSignalBlocker>

OfficePicker::OfficePicker(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    setPlaceholderText(QStringLiteral(" "));
    setCurrentIndex(-1);
    connect(this, &QComboBox::currentIndexChanged, this, &OfficePicker::announce);
    connect(this, &QComboBox::editTextChanged, this, &OfficePicker::announce);
}

void OfficePicker::setOffices(const OfficeNames &offices, const QString &allText)
{
    const qint64 chosen = officeid();
    const QString typed = isEditable() ? currentText() : QString();
    {
        const QSignalBlocker quiet(this);
        clear();
        for (const OfficeName &office : offices)
            addItem(office.officename, office.officeid);
        if (!allText.isEmpty())
            addItem(allText, kAll);
        setCurrentIndex(chosen == 0 ? -1 : findData(chosen));
        if (isEditable() && currentIndex() < 0)
            setEditText(typed);
    }
    // An office no longer offered is no longer chosen either: nothing may be done for an
    // office the list does not show.
    announce();
}

qint64 OfficePicker::officeid() const
{
    if (!isEditable())
        return currentIndex() < 0 ? 0 : currentData().toLongLong();
    // A typed name names the office spelled exactly so, else the only office of that name in
    // any letter case; a name that two offices share in different cases names neither.
    const QString text = currentText();
    if (text.isEmpty())
        return 0;
    if (currentIndex() >= 0 && itemText(currentIndex()) == text)
        return currentData().toLongLong(); // chosen from the list (or by key)
    const int exact = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (exact >= 0)
        return itemData(exact).toLongLong();
    qint64 found = 0;
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).compare(text, Qt::CaseInsensitive) != 0)
            continue;
        if (found != 0)
            return 0;
        found = itemData(i).toLongLong();
    }
    return found;
}

bool OfficePicker::choose(qint64 officeid)
{
    const int index = officeid == 0 ? -1 : findData(officeid);
    setCurrentIndex(index);
    if (index < 0 && isEditable())
        setEditText(QString());
    return index >= 0;
}

void OfficePicker::showPopup()
{
    if (beforePopup)
        beforePopup();
    QComboBox::showPopup();
}

void OfficePicker::announce()
{
    const qint64 now = officeid();
    if (now == m_announced)
        return;
    m_announced = now;
    emit officeChosen(now);
}
