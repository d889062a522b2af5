// The layout of the DTR screen: the month, search and worker on top, the period and the
// tentative computation on the left, the day grid on the right.

#include "dtr/DtrDayGrid.h"
#include "dtr/TJO_dtfFrames.h"
#include "ui/Grids.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Figures are right-aligned and not editable; a caller that shows text, such as the period box,
// sets the alignment back to left afterwards.
QLineEdit *readOnlyBox(QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// Takes the label's own default font and only switches bold on, so size and family follow the
// style.
QLabel *bold(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// Builds the page top to bottom: the title row, the month, search and name row, the worker grid
// (hidden at first), then the form on the left and the day grid on the right. Every widget member
// is null until this runs.
void TJO_dtfFrames::buildLayout()
{
    auto *page = new QVBoxLayout(this);
    auto *title = new QHBoxLayout;
    title->addWidget(bold(QStringLiteral("DAILY TIME RECORD"), this));
    // Starts empty; the stretch before it pushes it to the right edge of the title row.
    m_titleName = bold(QString(), this);
    title->addStretch();
    title->addWidget(m_titleName);
    page->addLayout(title);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Period Covered :"), this));
    m_month = new QComboBox(this);
    // Month names come from an English locale whatever the system language, so indexes 0 to 11 are
    // January to December.
    const QLocale english(QLocale::English);
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(english.standaloneMonthName(m));
    // Index -1 leaves the box blank, so no month counts as chosen until the user picks one.
    m_month->setCurrentIndex(-1);
    top->addWidget(m_month);
    m_search = new QLineEdit(this);
    setSearchBox(m_search);
    m_search->setPlaceholderText(QStringLiteral("Search surname or first name"));
    m_search->setMaxLength(50);
    top->addWidget(m_search);
    m_marker = new QLabel(this);
    m_marker->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    m_marker->hide();
    top->addWidget(m_marker);
    top->addWidget(new QLabel(QStringLiteral("Name :"), this));
    m_name = bold(QString(), this);
    // Stretch factor 1 gives the name label whatever width the row has left.
    top->addWidget(m_name, 1);
    page->addLayout(top);

    m_grid = Grids::create(this);
    // Capped at 220 pixels so the form and day grid below keep their room when the list is shown.
    m_grid->setMaximumHeight(220);
    m_grid->hide();
    page->addWidget(m_grid);

    auto *body = new QHBoxLayout;
    auto *form = new QGridLayout;
    int row = 0;
    // The heading spans all four form columns, 0 to 3, on row 0.
    form->addWidget(bold(QStringLiteral("TENTATIVE COMPUTATION OF SALARIES AND WAGES"), this),
                    row++, 0, 1, 4);
    m_period = readOnlyBox(this);
    m_period->setAlignment(Qt::AlignLeft);
    m_custom = new QPushButton(QStringLiteral("Custom"), this);
    // Custom starts disabled, as do the override box and the Deduct buttons below.
    m_custom->setEnabled(false);
    form->addWidget(m_period, row, 0, 1, 3);
    form->addWidget(m_custom, row++, 3);
    form->addWidget(new QLabel(QStringLiteral("Working Days in Month :"), this), row, 0);
    m_workingDays = readOnlyBox(this);
    m_override = new QCheckBox(this);
    m_override->setEnabled(false);
    m_dayCount = new QLineEdit(this);
    // At most two characters; the \d* pattern allows only digits and also accepts an empty box.
    m_dayCount->setMaxLength(2);
    m_dayCount->setFixedWidth(36);
    m_dayCount->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this));
    form->addWidget(m_workingDays, row, 1);
    form->addWidget(m_override, row, 2);
    form->addWidget(m_dayCount, row++, 3);
    // Caption in column 0, field across columns 1 and 2; row advances on each call, so rows follow
    // call order.
    const auto addRow = [&](const char *caption, QWidget *field) {
        form->addWidget(new QLabel(QLatin1String(caption), this), row, 0);
        form->addWidget(field, row++, 1, 1, 2);
    };
    addRow("Daily Rate :", m_dailyRate = readOnlyBox(this));
    addRow("Less : Absent :", m_absent = readOnlyBox(this));
    addRow("Tardy :", m_tardy = readOnlyBox(this));
    addRow("Gross Pay :", m_gross = bold(QString(), this));
    const char *contributions[] = {"Pag-Ibig :", "Philhealth :", "SSS Premium :"};
    for (int i = 0; i < 3; ++i) {
        m_contribution[i] = new QLineEdit(QStringLiteral("0.00"), this);
        m_contribution[i]->setAlignment(Qt::AlignRight);
        m_contribution[i]->setMaxLength(12);
        // Digits and one decimal point.
        m_contribution[i]->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d*\\.?\\d*")), this));
        m_deduct[i] = new QPushButton(QStringLiteral("Deduct"), this);
        m_deduct[i]->setEnabled(false);
        form->addWidget(new QLabel(QLatin1String(contributions[i]), this), row, 0);
        form->addWidget(m_contribution[i], row, 1, 1, 2);
        form->addWidget(m_deduct[i], row++, 3);
    }
    addRow("Withholding tax :", m_tax = readOnlyBox(this));
    addRow("TOTAL DEDUCTION :", m_totalDeduction = bold(QString(), this));
    addRow("NET PAY :", m_netPay = bold(QString(), this));
    m_done = new QPushButton(QStringLiteral("Done"), this);
    m_done->hide();
    form->addWidget(m_done, row++, 1);
    // The basis setting is changed from here only by those who know the button is there.
    m_settings = new QPushButton(QStringLiteral("Gross Pay  Settings"), this);
    m_settings->hide();
    form->addWidget(m_settings, row++, 1);
    // The stretch goes on the row after the last button, pushing the whole form to the top.
    form->setRowStretch(row, 1);
    body->addLayout(form);
    m_days = new DtrDayGrid(this);
    // Stretch 1 gives the day grid all the extra width beside the form.
    body->addWidget(m_days, 1);
    page->addLayout(body, 1);
}
