#pragma once

#include "contracts/ContractReview.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class TDataCon;

// Adds a job-description text (mode "save") or changes one (mode "edit", job_descripid and its
// text). While typing, a text the library already holds (letter case aside) turns red and
// disables the button; so does an empty one. The button asks first and closes on Yes.
class TJO_DescriptionForms : public QDialog
{
    Q_OBJECT

public:
    TJO_DescriptionForms(TDataCon &con, const QVariantMap &args, QWidget *parent = nullptr);

    QPlainTextEdit *textBox() const { return m_text; }
    QPushButton *saveButton() const { return m_save; }
    bool isEdit() const { return m_mode == QLatin1String("edit"); }

    void save();

private:
    void check();

    ContractReview m_review;
    QString m_mode;
    qint64 m_id;
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_save = nullptr;
};
