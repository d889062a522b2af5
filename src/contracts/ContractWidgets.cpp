#include "contracts/ContractWidgets.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QLocale>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace ContractWidgets {

QPushButton *iconButton(const QIcon &icon, const QString &tip, QWidget *parent)
{
    auto *button = new QPushButton(icon, QString(), parent);
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(44, 40);
    button->setToolTip(tip);
    button->setObjectName(tip);
    return button;
}

namespace {

// Drawn in the link colour of the skin in use: the sheet names the colour itself and is written
// again when a skin changes the application's palette (an event the application object gets; the
// button's own palette is the sheet's and does not change with the skin).
class LinkButton : public QPushButton
{
public:
    LinkButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
    {
        followSkin();
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == qApp && e->type() == QEvent::ApplicationPaletteChange)
            followSkin();
        return QPushButton::eventFilter(watched, e);
    }

private:
    void followSkin()
    {
        const QColor link = QApplication::palette().color(QPalette::Link);
        if (link == m_link)
            return;
        m_link = link;
        setStyleSheet(QStringLiteral("QPushButton { color: %1; text-decoration: underline; "
                                     "border: none; text-align: left; }")
                          .arg(link.name()));
    }

    QColor m_link;
};

} // namespace

QPushButton *linkButton(const QString &caption, QWidget *parent)
{
    auto *button = new LinkButton(caption, parent);
    button->setObjectName(QStringLiteral("Recommending Approval"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace ContractWidgets

namespace {

QString fieldName(const QModelIndex &index)
{
    const auto *sql = qobject_cast<const QSqlQueryModel *>(index.model());
    return sql ? sql->record().fieldName(index.column()) : QString();
}

} // namespace

bool ContractRowDelegate::hasAccount(const QModelIndex &index)
{
    const auto *sql = qobject_cast<const QSqlQueryModel *>(index.model());
    if (!sql)
        return false;
    const int column = sql->record().indexOf(QStringLiteral("account_number"));
    return column >= 0 && !sql->index(index.row(), column).data().toString().trimmed().isEmpty();
}

QString ContractRowDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    // Formats follow the type: the rate is the only double these lists show, and the contract
    // dates the only timestamps (the candidates' dates arrive as text already).
    if (value.typeId() == QMetaType::Double) {
        QLocale english(QLocale::English);
        return english.toString(value.toDouble(), 'f', 2);
    }
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return QLocale(QLocale::English).toString(value.toDate(), QStringLiteral("MMM dd, yyyy"));
    return QStyledItemDelegate::displayText(value, locale);
}

void ContractRowDelegate::initStyleOption(QStyleOptionViewItem *option,
                                          const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (hasAccount(index)) {
        // The pale green needs dark text whatever the skin's text colour.
        option->backgroundBrush = ContractWidgets::kMoneyGreen;
        option->palette.setColor(QPalette::Text, Qt::black);
    }
    if (fieldName(index) == QLatin1String("jo_rate"))
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}
