#pragma once

#include "records/Signatories.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDataCon;

// Changes one signatory's name, position and designation. Every document that prints the
// role shows the new name from then on.
class TSignature_changeForms : public QDialog
{
    Q_OBJECT

public:
    // Sigid: the key of the signatory row.
    TSignature_changeForms(TDataCon &con, qint64 Sigid, QWidget *parent = nullptr);

    QLabel *typeLabel() const { return m_type; }
    QLineEdit *nameBox() const { return m_name; }
    QLineEdit *positionBox() const { return m_position; }
    QLineEdit *designationBox() const { return m_designation; }
    QPushButton *changeButton() const { return m_change; }

    // "Change", after the question.
    void change();

private:
    Signatories m_signatories;
    qint64 m_Sigid;
    QLabel *m_type;
    QLineEdit *m_name;
    QLineEdit *m_position;
    QLineEdit *m_designation;
    QPushButton *m_change;
};
