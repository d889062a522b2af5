#pragma once

#include "records/WorkerRecords.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class RecommenderSearch;
class TDataCon;
class DateBox;
class OfficePicker;
class WorkerPhotoBox;

// The boxes of a worker's record with their labels, each bounded to its column and with its
// key filter, and the photo. The worker form edits them; the worker list shows a read-only
// copy beside the list.
class WorkerBoxes : public QWidget
{
    Q_OBJECT

public:
    // The boxes, by the label they stand under.
    struct Boxes
    {
        QLineEdit *idNumber;  // "Employee ID No. :"
        QLineEdit *bioNumber; // "Bio ID No. :"
        QLineEdit *firstName;
        QLineEdit *middleName;
        QLineEdit *lastName;
        QLineEdit *extName;
        OfficePicker *office; // "Assigned Office :", names typed or picked
        QComboBox *gender;
        DateBox *birthDate;
        QLineEdit *birthPlace;
        QComboBox *civilStatus;
        QLineEdit *contactNo;
        QComboBox *education;
        QLineEdit *citizenship;
        QPlainTextEdit *address;
        QLineEdit *zipCode;
        QLineEdit *religion;
        QLineEdit *tinNo;
        QLineEdit *ctcNo;
        QLineEdit *ctcPlace;
        DateBox *ctcDate;
        RecommenderSearch *recommender;
        QLineEdit *course;
        QLineEdit *specialSkills;
        QLineEdit *otherSkills;
        QLineEdit *accountNumber;
        QLineEdit *cardNumber;
        DateBox *cardExpire;
        QLineEdit *sssNumber;
        WorkerPhotoBox *photo;
    };

    // popupHost is the window over which the recommender list drops down.
    WorkerBoxes(TDataCon &con, QWidget *popupHost, QWidget *parent = nullptr);

    const Boxes &boxes() const { return m_boxes; }

    // Puts a worker into the boxes; the photo when he has one, else an empty picture.
    void setWorker(const WorkerRecords::Worker &worker, const QString &officename,
                   const QString &recommenderName);
    // Nothing shown at all, not even the starting values of a new worker.
    void clear();
    // The worker as the boxes hold him: texts as typed, the chosen recommending person, no
    // office key and no photo (the form knows those).
    WorkerRecords::Worker worker() const;
    // Whether every date box is empty or holds a real date.
    bool datesValid() const;

    void setReadOnly(bool readOnly);

    // Selects the item of a drop-down list with this text, adding it when a stored value is
    // not one of the items, so that saving again keeps it.
    static void selectText(QComboBox *box, const QString &text);

private:
    QWidget *buildPersonal();
    QWidget *buildBackground();
    QWidget *buildOther(TDataCon &con, QWidget *popupHost);

    Boxes m_boxes{};
};
