#pragma once

#include "devices/BioEnrolment.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataCon;

// The enrolment form: a worker's time-clock number, typed or proposed ("Check available ID").
// A number another worker holds turns red and disables "Update"; 0 (none) may be shared.
class TBiometric_idForms : public QDialog
{
    Q_OBJECT

public:
    TBiometric_idForms(TDataCon &con, qint64 jo_employeeid, const QString &fullname,
                       qint64 jo_employee_bio, QWidget *parent = nullptr);

    QLabel *nameLabel() const { return m_name; }
    QLineEdit *bioBox() const { return m_bio; }
    QCheckBox *checkAvailable() const { return m_check; }
    QPushButton *updateButton() const { return m_update; }
    QPushButton *cancelButton() const { return m_cancel; }

    void update();

private:
    void bioChanged(const QString &text);
    void checkToggled(bool checked);

    BioEnrolment m_enrolment;
    qint64 m_jo_employeeid;
    QLabel *m_name;
    QLineEdit *m_bio;
    QCheckBox *m_check;
    QPushButton *m_update;
    QPushButton *m_cancel;
};
