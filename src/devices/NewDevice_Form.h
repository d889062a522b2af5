#pragma once

#include "devices/DeviceRegistry.h"

#include <QDialog>

class QComboBox;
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
    QComboBox *officeList() const { return m_office; }
    QLineEdit *commKeyBox() const { return m_key; }
    QPushButton *button() const { return m_button; }

    void submit();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void load();
    void testIp();
    void testNumber();
    void officeChanged(const QString &text);

    DeviceRegistry m_registry;
    QString m_status_form;
    QString m_local_ip;
    qint64 m_bioid = 0;
    qint64 m_localofficeid = 0;
    bool m_ipTaken = false;
    bool m_numberTaken = false;
    QLineEdit *m_ip = nullptr;
    QLineEdit *m_deviceNo = nullptr;
    QLineEdit *m_port = nullptr;
    QComboBox *m_office = nullptr;
    QLineEdit *m_key = nullptr;
    QPushButton *m_button = nullptr;
    bool m_centred = false;
};
