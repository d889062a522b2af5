#pragma once

#include <QDialog>

class QLineEdit;
class TDataCon;

// The head-of-office data of a contract's office, as the plain payroll prints it: "Update"
// writes the seven boxes (trimmed) at once, "Close" leaves them.
class Tpayrollbyoff_changesForms : public QDialog
{
    Q_OBJECT

public:
    Tpayrollbyoff_changesForms(TDataCon &con, qint64 officeid, QWidget *parent = nullptr);

    enum Box { Shortname, Firstname, Middlename, Lastname, Ext, Position, PositionCode };
    QLineEdit *box(Box b) const { return m_boxes[b]; }
    void update();

private:
    TDataCon &m_con;
    qint64 m_officeid;
    QLineEdit *m_boxes[7] = {};
};
