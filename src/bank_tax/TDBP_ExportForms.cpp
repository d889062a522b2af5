/*
 * Runs one export of a batch to the file named in m_files and shows that batch's earlier exports.
 * The fingerprint taken by the caller is passed unchanged to BankExport::exportBatch, together
 * with the station user. showHistory fills the table once, at construction. load is one-shot: it
 * disables Load, runs the export with a progress callback, reports the outcome and closes the
 * dialog on every path shown.
 */
#include "bank_tax/TDBP_ExportForms.h"

#include "bank_tax/BankExport.h"
#include "core/Money.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

TDBP_ExportForms::TDBP_ExportForms(TDataCon &con, const QString &files, const QString &dbp_cont,
                                   const QByteArray &fingerprint, QWidget *parent)
    : QDialog(parent), m_con(con), m_files(files), m_dbp_cont(dbp_cont), m_fingerprint(fingerprint)
{
    setObjectName(QStringLiteral("TDBP_ExportForms"));
    setWindowTitle(QStringLiteral("Export ") + dbp_cont);
    resize(640, 300);
    auto *layout = new QVBoxLayout(this);
    m_wait = new QLabel(QStringLiteral("Please wait. . . ."), this);
    m_progress = new QProgressBar(this);
    // A range of 0..1 at value 0 shows an empty bar until the first callback sets the real
    // maximum.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_load = new QPushButton(QStringLiteral("Load"), this);
    m_history = new QTableWidget(0, 5, this);
    m_history->setHorizontalHeaderLabels({QStringLiteral("Exported"), QStringLiteral("By"),
                                          QStringLiteral("Lines"), QStringLiteral("Total"),
                                          QStringLiteral("File")});
    m_history->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_history->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_wait);
    layout->addWidget(m_progress);
    layout->addWidget(m_load);
    layout->addWidget(new QLabel(QStringLiteral("Earlier exports of this batch"), this));
    layout->addWidget(m_history, 1);
    showHistory();
    connect(m_load, &QPushButton::clicked, this, &TDBP_ExportForms::load);
}

void TDBP_ExportForms::showHistory()
{
    const auto rows = BankExport(m_con).history(m_dbp_cont);
    // Adds one table row per earlier export, with five cells in the header's order: time, user,
    // line count, formatted total and file.
    m_history->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const auto &h = rows.at(r);
        const QStringList cells{h.exportedAt, h.user, QString::number(h.lines),
                                Money::format(h.total), h.file};
        for (int c = 0; c < cells.size(); ++c)
            m_history->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
}

void TDBP_ExportForms::load()
{
    // Load stays disabled for the rest of the dialog's life, so one dialog makes at most one
    // export attempt.
    m_load->setEnabled(false);
    BankExport::Result result;
    try {
        result = BankExport(m_con).exportBatch(m_dbp_cont, m_files, BankExport::stationUser(),
                                               m_fingerprint, [this](int done, int max) {
                                                   m_progress->setMaximum(max);
                                                   m_progress->setValue(done);
                                                   // Lets the bar repaint during the export while
                                                   // keeping user input out, so no click is handled
                                                   // mid-export. The callback always answers true.
                                                   QApplication::processEvents(
                                                       QEventLoop::ExcludeUserInputEvents);
                                                   return true;
                                               });
    } catch (const std::exception &e) {
        // A file the disk refused: nothing was put in place.
        Messages::warning(this, QStringLiteral("The bank file could not be written: ") +
                                    QString::fromLocal8Bit(e.what()));
        close();
        return;
    }
    if (result.outcome == BankExport::Outcome::Written) {
        QString summary = QStringLiteral("Wrote %1: %2 lines, total %3")
                              .arg(result.path)
                              .arg(result.lines)
                              .arg(Money::format(result.total));
        // Lines written with a zero amount are listed by name so the clerk can check them; the
        // outcome is still Written.
        if (!result.zeroAmount.isEmpty())
            summary += QStringLiteral("\nWith an amount of 0.00: ") +
                       result.zeroAmount.join(QStringLiteral(", "));
        Messages::information(this, summary);
    } else if (!result.message.isEmpty()) {
        Messages::warning(this, result.message);
    }
    close();
}
