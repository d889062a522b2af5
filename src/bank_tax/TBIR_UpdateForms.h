#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDataCon;
class DateBox;

// One worker's tax record: "TIN Num.:" with "BIR Record this year" and "Reset Record", and the
// community tax certificate ("CTC No.: ", "Place : ", "Date : ") with "CTC Update".
// args: fullname, ids (jo_employeeid), tin_no.
class TBIR_UpdateForms : public QDialog
{
    Q_OBJECT

public:
    TBIR_UpdateForms(TDataCon &con, const QVariantMap &args, QWidget *parent = nullptr);

    QLineEdit *tinBox() const { return m_tin; }
    QLineEdit *ctcNumber() const { return m_ctcNo; }
    QLineEdit *ctcPlace() const { return m_ctcPlace; }
    DateBox *ctcDate() const { return m_ctcDate; }

    void markThisYear();
    void resetRecord();
    void updateCtc();

private:
    TDataCon &m_con;
    qint64 m_ids = 0;
    QLineEdit *m_tin = nullptr;
    QLineEdit *m_ctcNo = nullptr;
    QLineEdit *m_ctcPlace = nullptr;
    DateBox *m_ctcDate = nullptr;
};
