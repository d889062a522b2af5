#pragma once

#include <QDialog>

class QPushButton;

// The bank frame's batch menu: a borderless pop-up with "Create", "Update" and "Account". It
// closes on any choice; the frame does what was chosen.
class TDBP_BatchopForms : public QDialog
{
    Q_OBJECT

public:
    enum class Item { Create, Update, Account };

    explicit TDBP_BatchopForms(QWidget *parent = nullptr);

    Item chosen() const { return m_chosen; }
    QPushButton *button(Item item) const;

private:
    Item m_chosen = Item::Create;
    QPushButton *m_buttons[3] = {};
};
