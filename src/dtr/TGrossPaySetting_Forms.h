#pragma once

#include "dtr/GrossPaySetting.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

// The working-day basis setting: a borderless popup that switches between "22 Days Per Month"
// and "Total Working Days in Month" once the account's password is entered again (asked at
// every opening).
class TGrossPaySetting_Forms : public QDialog
{
    Q_OBJECT

public:
    TGrossPaySetting_Forms(TDataCon &con, qint64 endUserId, QWidget *parent = nullptr);

    QLineEdit *passwordBox() const { return m_password; }
    QCheckBox *slider() const { return m_slider; }
    QLabel *sliderLabel() const { return m_label; }

    void passwordEntered();
    void sliderClicked();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showSetting(int modess);

    GrossPaySetting m_setting;
    qint64 m_endUserId;
    QLineEdit *m_password = nullptr;
    QCheckBox *m_slider = nullptr;
    QLabel *m_label = nullptr;
};
