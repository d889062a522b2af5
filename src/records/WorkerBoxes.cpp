/*
 * Builds the worker's input boxes in three form columns and converts between them and a
 * WorkerRecords::Worker. The constructor calls buildPersonal, buildBackground and buildOther, each
 * filling its part of m_boxes, and then sets widths; the owner reaches the boxes through those
 * pointers. setWorker fills every box from a record, using selectText for the lists. worker()
 * reads the boxes back, except for office and photo, which the owner handles. clear reuses
 * setWorker with an empty record, and setReadOnly locks every box for viewing without greying it
 * out.
 */
#include "records/WorkerBoxes.h"

#include "records/RecommenderSearch.h"
#include "records/WorkerPhotoBox.h"
#include "ui/DateBox.h"
#include "ui/Fields.h"
#include "ui/OfficePicker.h"

#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using W = WorkerRecords::Widths;

// Zero margins so the three columns line up with each other; fields grow to fill their column, and
// labels sit right-aligned.
QFormLayout *formOn(QWidget *column)
{
    auto *form = new QFormLayout(column);
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setVerticalSpacing(6);
    return form;
}

// A several-line box holds no more than its bound either: what is pasted beyond it is cut.
void bound(QPlainTextEdit *edit, int maxLength)
{
    // Runs after each change, typed or pasted. setPlainText fires textChanged again, but the text
    // is then within the bound, so the second run returns at once.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, maxLength] {
        const QString text = edit->toPlainText();
        if (text.size() <= maxLength)
            return;
        // The cursor position is read before the cut, because setPlainText replaces the cursor,
        // and it is put back no further than the new end. Example: with a bound of 10, a paste
        // leaves 15 characters with the cursor at 15; the text is cut to 10 and the cursor goes to
        // 10.
        QTextCursor cursor = edit->textCursor();
        const int position = qMin(cursor.position(), maxLength);
        edit->setPlainText(text.left(maxLength));
        cursor = edit->textCursor();
        cursor.setPosition(position);
        edit->setTextCursor(cursor);
    });
}

} // namespace

WorkerBoxes::WorkerBoxes(TDataCon &con, QWidget *popupHost, QWidget *parent) : QWidget(parent)
{
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(24);
    // The personal column keeps its own width; the other two share the extra space.
    columns->addWidget(buildPersonal(), 0, Qt::AlignTop);
    columns->addWidget(buildBackground(), 1, Qt::AlignTop);
    columns->addWidget(buildOther(con, popupHost), 1, Qt::AlignTop);

    // Wide enough for an office name or a full name; dates need only their own width.
    const Boxes &b = m_boxes;
    // The casts give the three different box types one element type for the list.
    for (QWidget *box : {static_cast<QWidget *>(b.office), static_cast<QWidget *>(b.recommender),
                         static_cast<QWidget *>(b.address)})
        box->setMinimumWidth(200);
    for (QWidget *box : {b.birthPlace, b.contactNo, b.citizenship, b.zipCode, b.religion, b.tinNo,
                         b.ctcNo, b.ctcPlace, b.course, b.specialSkills, b.otherSkills,
                         b.accountNumber, b.cardNumber, b.sssNumber})
        box->setMinimumWidth(170);
    // The width comes from the font's width of a sample date text plus a fixed margin, so it
    // follows the font size.
    for (DateBox *date : {b.birthDate, b.ctcDate, b.cardExpire})
        date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) +
                            50);
}

QWidget *WorkerBoxes::buildPersonal()
{
    auto *column = new QWidget(this);
    QFormLayout *form = formOn(column);
    Boxes &b = m_boxes;
    b.photo = new WorkerPhotoBox(column);
    // The photo takes a row alone, spanning both the label and the field column.
    form->addRow(b.photo);
    b.idNumber = Fields::text(column, W::jo_employee_id);
    b.bioNumber = Fields::digits(column, W::jo_employee_bio);
    // The box starts at "0", the value the worker form puts into an empty bio box.
    b.bioNumber->setText(QStringLiteral("0"));
    b.firstName = Fields::text(column, W::name);
    b.middleName = Fields::text(column, W::name);
    b.lastName = Fields::text(column, W::name);
    b.extName = Fields::text(column, W::employee_ext);
    form->addRow(QStringLiteral("Employee ID No. :"), b.idNumber);
    form->addRow(QStringLiteral("Bio ID No. :"), b.bioNumber);
    form->addRow(QStringLiteral("First Name :"), b.firstName);
    form->addRow(QStringLiteral("Middle Name :"), b.middleName);
    form->addRow(QStringLiteral("Last Name :"), b.lastName);
    form->addRow(QStringLiteral("Ext. Name :"), b.extName);
    b.idNumber->setMinimumWidth(170);
    return column;
}

QWidget *WorkerBoxes::buildBackground()
{
    auto *column = new QWidget(this);
    QFormLayout *form = formOn(column);
    Boxes &b = m_boxes;
    b.office = new OfficePicker(column);
    // Made editable first, because an editable combo box gets the completer that the next lines
    // set up. With PopupCompletion and MatchContains, typing part of a name lists every office
    // containing it.
    b.office->setEditable(true);
    Fields::bound(b.office->lineEdit(), W::officename);
    b.office->completer()->setCompletionMode(QCompleter::PopupCompletion);
    b.office->completer()->setFilterMode(Qt::MatchContains);
    b.office->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Leaves room for at least 20 characters, whatever the office names in the list.
    b.office->setMinimumContentsLength(20);
    b.gender = Fields::list(column, {QStringLiteral("Male"), QStringLiteral("Female")});
    b.birthDate = new DateBox(column);
    b.birthPlace = Fields::text(column, W::bithplace);
    b.civilStatus = Fields::list(column, {QStringLiteral("Single"), QStringLiteral("Married"),
                                          QStringLiteral("Annulled"), QStringLiteral("Widowed"),
                                          QStringLiteral("Separated"), QStringLiteral("Others")});
    b.contactNo = Fields::text(column, W::contact_no);
    b.education = Fields::list(column, {QStringLiteral("Elementary"), QStringLiteral("High School"),
                                        QStringLiteral("Vocational"), QStringLiteral("College"),
                                        QStringLiteral("Undergraduate")});
    // No attainment is chosen at first, so worker() reads an empty text rather than "Elementary"
    // until one is picked.
    b.education->setCurrentIndex(-1);
    b.citizenship = Fields::text(column, W::citizenshp);
    b.address = new QPlainTextEdit(column);
    b.address->setTabChangesFocus(true);
    // About two lines high, taken from the height of a one-line box.
    b.address->setFixedHeight(b.contactNo->sizeHint().height() * 2 + 8);
    // A several-line box has no length limit of its own, so the helper above adds one.
    bound(b.address, W::address);
    b.zipCode = Fields::text(column, W::zip_code);
    b.religion = Fields::text(column, W::religion);
    form->addRow(QStringLiteral("Assigned Office :"), b.office);
    form->addRow(QStringLiteral("Gender :"), b.gender);
    form->addRow(QStringLiteral("Birth Date :"), b.birthDate);
    form->addRow(QStringLiteral("Birth place :"), b.birthPlace);
    form->addRow(QStringLiteral("Civil Status :"), b.civilStatus);
    form->addRow(QStringLiteral("Contact No. :"), b.contactNo);
    form->addRow(QStringLiteral("Education Attainment :"), b.education);
    form->addRow(QStringLiteral("Citizenship :"), b.citizenship);
    form->addRow(QStringLiteral("Address :"), b.address);
    form->addRow(QStringLiteral("Zip Code :"), b.zipCode);
    form->addRow(QStringLiteral("Relegion :"), b.religion);
    return column;
}

QWidget *WorkerBoxes::buildOther(TDataCon &con, QWidget *popupHost)
{
    auto *column = new QWidget(this);
    QFormLayout *form = formOn(column);
    Boxes &b = m_boxes;
    b.tinNo = Fields::digits(column, W::tin_no, QStringLiteral("-"));
    b.ctcNo = Fields::text(column, W::ctc_no);
    b.ctcPlace = Fields::text(column, W::ctc_place);
    b.ctcDate = new DateBox(column);
    // Without a host, the panel itself takes the search's popup.
    b.recommender = new RecommenderSearch(con, popupHost ? popupHost : this, column);
    b.course = Fields::text(column, W::skills);
    b.specialSkills = Fields::text(column, W::skills);
    b.otherSkills = Fields::text(column, W::skills);
    b.accountNumber = Fields::digits(column, W::account_number);
    b.cardNumber = Fields::digits(column, W::card_number);
    b.cardExpire = new DateBox(column);
    b.sssNumber = Fields::text(column, W::sss_num);
    form->addRow(QStringLiteral("TIN No. :"), b.tinNo);
    form->addRow(QStringLiteral("CTC No. :"), b.ctcNo);
    form->addRow(QStringLiteral("Place Issued :"), b.ctcPlace);
    form->addRow(QStringLiteral("Date Issued :"), b.ctcDate);
    form->addRow(QStringLiteral("Recommended by :"), b.recommender);
    form->addRow(QStringLiteral("Course :"), b.course);
    form->addRow(QStringLiteral("Skills (Special Skills) :"), b.specialSkills);
    form->addRow(QStringLiteral("(Other Skills) :"), b.otherSkills);
    form->addRow(QStringLiteral("DBP Account Number :"), b.accountNumber);
    form->addRow(QStringLiteral("Pag-ibig Number :"), b.cardNumber);
    form->addRow(QStringLiteral("Card Exp. Date :"), b.cardExpire);
    form->addRow(QStringLiteral("SSS Number :"), b.sssNumber);
    return column;
}

void WorkerBoxes::selectText(QComboBox *box, const QString &text)
{
    // The office list accepts any text, so the stored name is written in as it is.
    if (box->isEditable()) {
        // A long office name shows its beginning.
        box->setEditText(text);
        box->lineEdit()->setCursorPosition(0);
        box->setToolTip(text);
        return;
    }
    // An empty value leaves the list with nothing chosen.
    if (text.isEmpty()) {
        box->setCurrentIndex(-1);
        return;
    }
    int index = box->findText(text);
    // A stored value that is not in the list is added as a new item, so it is shown and read back
    // unchanged. Example: civil status "Divorced" becomes a seventh item at index 6 and is chosen.
    if (index < 0) {
        box->addItem(text);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

void WorkerBoxes::setWorker(const WorkerRecords::Worker &w, const QString &officename,
                            const QString &recommenderName)
{
    const Boxes &b = m_boxes;
    b.idNumber->setText(w.jo_employee_id);
    b.bioNumber->setText(QString::number(w.jo_employee_bio));
    b.firstName->setText(w.employee_fname);
    b.middleName->setText(w.employee_mname);
    b.lastName->setText(w.employee_lname);
    b.extName->setText(w.employee_ext);
    selectText(b.office, officename);
    selectText(b.gender, w.gender);
    b.birthDate->setValue(w.birthdate);
    b.birthPlace->setText(w.bithplace);
    selectText(b.civilStatus, w.civil_status);
    b.contactNo->setText(w.contact_no);
    selectText(b.education, w.educ_attainment);
    b.citizenship->setText(w.citizenshp);
    b.address->setPlainText(w.address);
    b.zipCode->setText(w.zip_code);
    b.religion->setText(w.religion);
    b.tinNo->setText(w.tin_no);
    b.ctcNo->setText(w.ctc_no);
    b.ctcPlace->setText(w.ctc_place);
    b.ctcDate->setValue(w.ctc_date);
    b.recommender->setRecommender(w.emp_recomid, recommenderName);
    b.course->setText(w.emp_course);
    b.specialSkills->setText(w.emp_specskills);
    b.otherSkills->setText(w.emp_skills);
    b.accountNumber->setText(w.account_number);
    b.cardNumber->setText(w.card_number);
    b.cardExpire->setValue(w.card_expire);
    b.sssNumber->setText(w.sss_num);
    // An empty stored image shows nothing, not the default picture.
    if (w.emp_image.isEmpty())
        b.photo->showNothing();
    else
        b.photo->showStored(w.emp_image);
}

void WorkerBoxes::clear()
{
    // Passing an empty record through setWorker empties every box; the bio box is then cleared as
    // well, dropping the number setWorker wrote for it.
    setWorker(WorkerRecords::Worker{}, QString(), QString());
    m_boxes.bioNumber->clear();
}

WorkerRecords::Worker WorkerBoxes::worker() const
{
    const Boxes &b = m_boxes;
    // Office key and photo are left unset for the owner to add. toLongLong gives 0 for an empty
    // bio box, and a list with nothing chosen gives an empty text.
    WorkerRecords::Worker w;
    w.jo_employee_id = b.idNumber->text();
    w.jo_employee_bio = b.bioNumber->text().toLongLong();
    w.employee_fname = b.firstName->text();
    w.employee_mname = b.middleName->text();
    w.employee_lname = b.lastName->text();
    w.employee_ext = b.extName->text();
    w.civil_status = b.civilStatus->currentText();
    w.gender = b.gender->currentText();
    w.birthdate = b.birthDate->value();
    w.bithplace = b.birthPlace->text();
    w.contact_no = b.contactNo->text();
    w.educ_attainment = b.education->currentText();
    w.citizenshp = b.citizenship->text();
    w.address = b.address->toPlainText();
    w.zip_code = b.zipCode->text();
    w.religion = b.religion->text();
    w.tin_no = b.tinNo->text();
    w.ctc_no = b.ctcNo->text();
    w.ctc_place = b.ctcPlace->text();
    w.ctc_date = b.ctcDate->value();
    w.emp_recomid = b.recommender->recomid();
    w.emp_course = b.course->text();
    w.emp_specskills = b.specialSkills->text();
    w.emp_skills = b.otherSkills->text();
    w.account_number = b.accountNumber->text();
    w.card_number = b.cardNumber->text();
    w.card_expire = b.cardExpire->value();
    w.sss_num = b.sssNumber->text();
    return w;
}

bool WorkerBoxes::datesValid() const
{
    // All three dates must pass; one bad date keeps Save disabled in the worker form.
    return m_boxes.birthDate->isValid() && m_boxes.ctcDate->isValid() &&
           m_boxes.cardExpire->isValid();
}

void WorkerBoxes::setReadOnly(bool readOnly)
{
    const Boxes &b = m_boxes;
    // Read-only rather than disabled, so the text stays selectable and readable.
    for (QLineEdit *edit :
         {b.idNumber,      b.bioNumber,   b.firstName,     b.middleName,  b.lastName,
          b.extName,       b.birthPlace,  b.contactNo,     b.citizenship, b.zipCode,
          b.religion,      b.tinNo,       b.ctcNo,         b.ctcPlace,    b.course,
          b.specialSkills, b.otherSkills, b.accountNumber, b.cardNumber,  b.sssNumber})
        edit->setReadOnly(readOnly);
    b.address->setReadOnly(readOnly);
    // A list that cannot be opened, rather than a greyed-out one: the value stays readable.
    for (QComboBox *box :
         {static_cast<QComboBox *>(b.office), b.gender, b.civilStatus, b.education}) {
        // The list ignores mouse clicks and cannot take focus, so neither the mouse nor the
        // keyboard opens or changes it.
        box->setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
        box->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
    }
    // The office's typed text is locked as well, since it is the only editable list.
    b.office->lineEdit()->setReadOnly(readOnly);
    for (DateBox *date : {b.birthDate, b.ctcDate, b.cardExpire})
        date->setReadOnly(readOnly);
    b.recommender->setReadOnly(readOnly);
    b.photo->setReadOnly(readOnly);
}
