/*
 * Makes unparented layouts and a heading label with shared spacing and alignment; the caller adds
 * each layout to a widget or another layout.
 */
#include "ui/FormRows.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace FormRows {

QFormLayout *form()
{
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setVerticalSpacing(6);
    return form;
}

QFormLayout *row(const QString &label, QWidget *field)
{
    QFormLayout *one = form();
    one->addRow(label, field);
    return one;
}

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    // Scales whatever size the font has: 10 points becomes 11.5.
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    label->setContentsMargins(0, 8, 0, 2);
    return label;
}

QHBoxLayout *buttons(const QList<QPushButton *> &buttons)
{
    auto *row = new QHBoxLayout;
    // The stretch before the buttons pushes them to the right edge.
    row->addStretch(1);
    for (QPushButton *button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace FormRows
