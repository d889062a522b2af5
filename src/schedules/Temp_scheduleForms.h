#pragma once

#include "schedules/ShiftTemplates.h"

#include <QDialog>

class QPushButton;
class QTimeEdit;
class TDataCon;

// Enters one shift: a new one (mode "save") or changes the shift `id` (mode "edit").
class Temp_scheduleForms : public QDialog
{
    Q_OBJECT

public:
    Temp_scheduleForms(TDataCon &con, const QString &status_all, qint64 id = 0,
                       QWidget *parent = nullptr);

    bool isEdit() const { return m_status_all == QLatin1String("edit"); }
    QTimeEdit *startBox() const { return m_start; }
    QTimeEdit *endBox() const { return m_end; }
    QPushButton *saveButton() const { return m_save; }

    void save();

private:
    TDataCon &m_con;
    ShiftTemplates m_shifts;
    QString m_status_all;
    qint64 m_id;
    QTimeEdit *m_start;
    QTimeEdit *m_end;
    QPushButton *m_save;
};
