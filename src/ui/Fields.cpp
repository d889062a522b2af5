#include "ui/Fields.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace Fields {

QLineEdit *text(QWidget *parent, int maxLength, const QString &hint)
{
    auto *edit = new QLineEdit(parent);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setPlaceholderText(hint);
    return edit;
}

QLineEdit *digits(QWidget *parent, int maxLength, const QString &extra)
{
    auto *edit = text(parent, maxLength);
    const QString pattern =
        QStringLiteral("[0-9%1]*").arg(QRegularExpression::escape(extra));
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    return edit;
}

QDateEdit *date(QWidget *parent)
{
    auto *edit = new QDateEdit(parent);
    edit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    edit->setCalendarPopup(true);
    edit->setDate(QDate::currentDate());
    return edit;
}

QComboBox *list(QWidget *parent, const QStringList &items, const QString &placeholder)
{
    auto *box = new QComboBox(parent);
    box->setEditable(false);
    box->addItems(items);
    if (!placeholder.isEmpty()) {
        box->setPlaceholderText(placeholder);
        box->setCurrentIndex(-1);
    }
    return box;
}

void markDuplicate(QWidget *box, bool duplicate)
{
    box->setStyleSheet(duplicate ? QStringLiteral("background-color: #f4b6b6;") : QString());
}

} // namespace Fields
