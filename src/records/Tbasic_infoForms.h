#pragma once

#include "records/WorkerRecords.h"

#include <QDialog>
#include <optional>

class QPushButton;
class TDataCon;
class WorkerBoxes;

// The worker form ("BASIC INFORMATION"): adds a worker (mode "save") or edits the worker
// `employeeid` given by the opener (mode "edit").
//
// While typing, an ID number, time-clock number or full name that another worker already has
// turns its boxes red, and so does a date that is not a real date; "Save" stays disabled while
// any of them is red. A new worker saved leaves the form open and emptied for the next one; an
// edited worker saved closes it. Each worker saved is reported to the opener
// (ScreenRegistry::setChosen, "jo_employeeid"), which refreshes its own lists.
class Tbasic_infoForms : public QDialog
{
    Q_OBJECT

public:
    // hideButtons hides "Save" and "Cancel": the form only shows the worker.
    Tbasic_infoForms(TDataCon &con, const QString &mode, qint64 employeeid = 0,
                     bool hideButtons = false, QWidget *parent = nullptr);

    const QString &status_all() const { return m_mode; }
    WorkerBoxes *boxes() const { return m_boxes; }
    QPushButton *saveButton() const { return m_save; }
    // The office the "Assigned Office :" text names; 0 while it names none.
    qint64 officeId() const { return m_officeid; }

    void save();

private:
    bool editing() const { return m_mode == QLatin1String("edit"); }
    std::optional<qint64> self() const;
    void loadWorker();
    void officeChanged(const QString &text);
    void genderChanged(int index);
    void checkIdNumber();
    void checkBioNumber();
    void checkName();
    void updateSaveState();
    void showDuplicates(const WorkerRecords::Duplicates &duplicates);
    void saveNew(WorkerRecords::Worker worker);
    void saveEdited(const WorkerRecords::Worker &worker);
    void clearForNext();

    WorkerRecords m_records;
    QString m_mode;
    qint64 m_employeeid = 0;
    qint64 m_officeid = 0;
    WorkerRecords::Duplicates m_duplicates;
    WorkerBoxes *m_boxes;
    QPushButton *m_save;
};
