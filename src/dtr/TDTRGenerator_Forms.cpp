/*
 * Runs the "Generate DTR's" dialog. Picking a month asks the generator for that month's working
 * days and the number of rows to generate. Generate then runs the generator, whose progress
 * callback updates the bar and labels while it works. The year is fixed when the dialog is built.
 */
#include "dtr/TDTRGenerator_Forms.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TDTRGenerator_Forms::TDTRGenerator_Forms(TDataCon &con, QWidget *parent)
    : QDialog(parent), m_generator(con), m_year(QDate::currentDate().year())
{
    setObjectName(QStringLiteral("TDTRGenerator_Forms"));
    setWindowTitle(QStringLiteral("Generate DTR's"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_month = new QComboBox(this);
    const QLocale english(QLocale::English);
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(english.standaloneMonthName(m));
    m_month->setPlaceholderText(QStringLiteral("- - - S e l e c t - - -"));
    // No month is preselected, so the placeholder shows and Generate stays off until a month is
    // picked.
    m_month->setCurrentIndex(-1);
    form->addRow(QStringLiteral("Month :"), m_month);
    layout->addLayout(form);
    m_workingDays = new QLabel(QStringLiteral("# Working Days"), this);
    m_process = new QLabel(QStringLiteral("Process 0/0"), this);
    m_progress = new QProgressBar(this);
    m_progress->setValue(0);
    m_generate = new QPushButton(QStringLiteral("Generate"), this);
    m_generate->setEnabled(false);
    layout->addWidget(m_workingDays);
    layout->addWidget(m_process);
    layout->addWidget(m_progress);
    layout->addWidget(m_generate);
    connect(m_month, &QComboBox::activated, this, &TDTRGenerator_Forms::monthChosen);
    connect(m_generate, &QPushButton::clicked, this, &TDTRGenerator_Forms::generate);
}

void TDTRGenerator_Forms::monthChosen(int index)
{
    if (index < 0)
        return;
    m_process->setText(QStringLiteral("Process 0/0"));
    m_workingDays->setText(QStringLiteral("# Working Days"));
    // The combo index is 0-based, so index 3 gives April 1st of m_year.
    m_fulldate = QDate(m_year, index + 1, 1);
    const GeneratorMonth month = m_generator.prepare(m_fulldate);
    m_workingDays->setText(QString::number(month.work_setdays1) + QStringLiteral(" Working Days"));
    m_totalgen = QString::number(month.totalgen);
    // The maximum is kept at least 1, because a QProgressBar with maximum 0 shows as a busy bar.
    m_progress->setMaximum(std::max(1, month.totalgen));
    m_progress->setValue(0);
    m_process->setText(QStringLiteral("Process 0/") + m_totalgen);
    // Generate is only offered when prepare found something to generate.
    m_generate->setEnabled(month.totalgen != 0);
}

void TDTRGenerator_Forms::generate()
{
    if (!m_fulldate.isValid())
        return;
    m_generate->setEnabled(false);
    m_month->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_generator.generate(m_fulldate, [this](int done, int total) {
            m_progress->setMaximum(std::max(1, total));
            m_progress->setValue(done);
            m_process->setText(QStringLiteral("Process %1/%2").arg(done).arg(total));
            // Repaints the labels between steps but leaves clicks and keys queued, so nothing can
            // be started again mid-run.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (...) {
        QApplication::restoreOverrideCursor();
        m_month->setEnabled(true);
        throw;
    }
    QApplication::restoreOverrideCursor();
    m_month->setEnabled(true);
}
