#pragma once

#include "records/OfficeLibrary.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TDataCon;

// Adds an office (mode "save") or edits the office picked in the list (mode "edit", the
// office `officeid` given by the opener).
//
// A new office is checked against the others by name and short name, an edited one by name
// and code; a duplicate disables "Save". Saving a new office keeps the form open and empty for
// the next one; updating closes it. Each office saved is reported to the opener
// (ScreenRegistry::setChosen, "officeid"), which refreshes its own list.
class TOffice_forms : public QDialog
{
    Q_OBJECT

public:
    TOffice_forms(TDataCon &con, const QString &status_all, qint64 officeid = 0,
                  QWidget *parent = nullptr);

    const QString &status_all() const { return m_status_all; }

    QLineEdit *nameBox() const { return m_name; }
    QLineEdit *shortNameBox() const { return m_short; }
    QLineEdit *codeBox() const { return m_code; }
    QLineEdit *addressBox() const { return m_address; }
    QComboBox *typeList() const { return m_type; }
    QComboBox *mainOfficeList() const { return m_main; }
    QPushButton *saveButton() const { return m_save; }
    // Every text box of the form, in the order of the form.
    QList<QLineEdit *> textBoxes() const { return m_texts; }

    void save();

private:
    void buildForm();
    void load();
    void typeChanged(const QString &officeType);
    void showMainOffices(bool enabled);
    void checkDuplicate();
    OfficeLibrary::Office entered() const;
    void clearForNext();

    OfficeLibrary m_offices;
    QString m_status_all;
    qint64 m_officeid = 0;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_short = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_contact = nullptr;
    QComboBox *m_type = nullptr;
    QComboBox *m_main = nullptr;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_first = nullptr;
    QLineEdit *m_middle = nullptr;
    QLineEdit *m_last = nullptr;
    QLineEdit *m_ext = nullptr;
    QLineEdit *m_position = nullptr;
    QLineEdit *m_designation = nullptr;
    QList<QLineEdit *> m_texts;
    QPushButton *m_save = nullptr;
};
