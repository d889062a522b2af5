/*
 * A pop-up menu of three flat buttons. A click stores that button's Item in m_chosen and accepts
 * the dialog, and the caller reads chosen() after exec(). Closing the menu any other way returns
 * without accepting.
 */
#include "bank_tax/TDBP_BatchopForms.h"

#include <QPushButton>
#include <QVBoxLayout>

TDBP_BatchopForms::TDBP_BatchopForms(QWidget *parent) : QDialog(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("TDBP_BatchopForms"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    const Item items[] = {Item::Create, Item::Update, Item::Account};
    const char *captions[] = {"Create", "Update", "Account"};
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = new QPushButton(QLatin1String(captions[i]), this);
        m_buttons[i]->setFlat(true);
        m_buttons[i]->setMinimumWidth(120);
        layout->addWidget(m_buttons[i]);
        const Item item = items[i];
        connect(m_buttons[i], &QPushButton::clicked, this, [this, item] {
            m_chosen = item;
            accept();
        });
    }
}

QPushButton *TDBP_BatchopForms::button(Item item) const
{
    // Indexes by the enum's value, so the order of Item must match the order of the items and
    // captions arrays in the constructor.
    return m_buttons[int(item)];
}
