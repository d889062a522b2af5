#pragma once

#include <QStyledItemDelegate>

class QPushButton;
class QTableView;
class QWidget;

// Pieces shared by the contract screens.
namespace ContractWidgets {

// The colour of rows whose worker has a bank account.
inline const QColor kMoneyGreen{0xC0, 0xDC, 0xC0};

// An arrow or other icon button between two lists.
QPushButton *iconButton(const QIcon &icon, const QString &tip, QWidget *parent);
// A flat button that reads like a link ("Recommending Approval").
QPushButton *linkButton(const QString &caption, QWidget *parent);

} // namespace ContractWidgets

// Paints the rows of workers with a bank account (a non-empty account_number) money-green and
// shows rates as "#,0.00" and contract dates as "mmm dd, yyyy", by the model's column names.
class ContractRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Whether the row of index has a worker with a bank account.
    static bool hasAccount(const QModelIndex &index);
    QString displayText(const QVariant &value, const QLocale &locale) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
