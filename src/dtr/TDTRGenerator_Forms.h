#pragma once

#include "dtr/DtrGenerator.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

// "Generate DTR's": a month of day rows for every worker under contract who has none yet, in
// the current year.
class TDTRGenerator_Forms : public QDialog
{
    Q_OBJECT

public:
    explicit TDTRGenerator_Forms(TDataCon &con, QWidget *parent = nullptr);

    QComboBox *monthBox() const { return m_month; }
    QLabel *workingDaysLabel() const { return m_workingDays; }
    QLabel *processLabel() const { return m_process; }
    QProgressBar *progress() const { return m_progress; }
    QPushButton *generateButton() const { return m_generate; }
    const QString &totalgen() const { return m_totalgen; }

    void monthChosen(int index);
    void generate();

private:
    DtrGenerator m_generator;
    int m_year;
    QDate m_fulldate;
    QString m_totalgen;
    QComboBox *m_month = nullptr;
    QLabel *m_workingDays = nullptr;
    QLabel *m_process = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_generate = nullptr;
};
