#pragma once

#include "devices/DeviceRegistry.h"
#include "records/OfficeLibrary.h"

#include <QDialog>

class OfficePicker;
class QLineEdit;
class QPushButton;
class TDataCon;

// Adds a time clock (status_form "save") or edits the one at local_ip ("edit"). Address and
// device number are tested for duplicates while typing; bad input is refused with a message
// before anything is written.
class NewDevice_Form : public QDialog
{
    Q_OBJECT

public:
    NewDevice_Form(TDataCon &con, const QString &status_form, const QString &local_ip = {},
                   QWidget *parent = nullptr);

    bool isEdit() const { return m_status_form == QLatin1String("edit"); }
    qint64 bioid() const { return m_bioid; }
    qint64 localofficeid() const { return m_localofficeid; }

    QLineEdit *ipBox() const { return m_ip; }
    QLineEdit *deviceNoBox() const { return m_deviceNo; }
    QLineEdit *portBox() const { return m_port; }
    OfficePicker *officeList() const { return m_office; }
    QLineEdit *commKeyBox() const { return m_key; }
    QPushButton *button() const { return m_button; }

    void submit();

private:
    void buildForm();
    void load();
    void testIp();
    void testNumber();

    DeviceRegistry m_registry;
    OfficeLibrary m_offices;
    QString m_status_form;
    QString m_local_ip;
    qint64 m_bioid = 0;
    qint64 m_localofficeid = 0;
    bool m_ipTaken = false;
    bool m_numberTaken = false;
    QLineEdit *m_ip = nullptr;
    QLineEdit *m_deviceNo = nullptr;
    QLineEdit *m_port = nullptr;
    OfficePicker *m_office = nullptr;
    QLineEdit *m_key = nullptr;
    QPushButton *m_button = nullptr;
};
