/*
 * Builds the worker dialog: a heading, a WorkerBoxes panel holding every input, and Save and
 * Cancel. The constructor fills the office list, loads the worker in edit mode, then connects each
 * box to a check. A check asks WorkerRecords whether the value belongs to a worker other than
 * self(), keeps the answer in m_duplicates, marks the boxes red and recomputes Save through
 * updateSaveState. save() repeats that guard and branches to saveNew or saveEdited, which ask the
 * user, write, and show any conflict found at write time through showDuplicates. m_officeid is
 * kept by loadWorker and officeChanged, and it is the office a save stores.
 */
#include "records/Tbasic_infoForms.h"

#include "db/DataCon.h"
#include "records/OfficeLibrary.h"
#include "records/RecommenderSearch.h"
#include "records/WorkerBoxes.h"
#include "records/WorkerPhotoBox.h"
#include "ui/DateBox.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/OfficePicker.h"
#include "ui/ScreenRegistry.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Any mode but "edit" drops employeeid to 0, so a key given with "save" is ignored and self()
// stays empty.
Tbasic_infoForms::Tbasic_infoForms(TDataCon &con, const QString &mode, qint64 employeeid,
                                   bool hideButtons, QWidget *parent)
    : QDialog(parent), m_records(con), m_mode(mode),
      m_employeeid(mode == QLatin1String("edit") ? employeeid : 0)
{
    setObjectName(QStringLiteral("Tbasic_infoForms"));
    setWindowTitle(QStringLiteral("BASIC INFORMATION"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(14);
    auto *heading = new QLabel(QStringLiteral("BASIC INFORMATION"), this);
    QFont font = heading->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    heading->setFont(font);
    column->addWidget(heading);
    m_boxes = new WorkerBoxes(con, this, this);
    column->addWidget(m_boxes);
    auto *buttons = new QHBoxLayout;
    m_save = new QPushButton(QStringLiteral("Save"), this);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_save->setMinimumWidth(90);
    cancel->setMinimumWidth(90);
    // A push button in a dialog acts as default unless told otherwise, and Enter typed in any box
    // would then press Save or Cancel.
    m_save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    // hideButtons gives a view-only form: the buttons go and, below, every box turns read-only.
    m_save->setVisible(!hideButtons);
    cancel->setVisible(!hideButtons);

    const WorkerBoxes::Boxes &b = m_boxes->boxes();
    b.office->setOffices(OfficeLibrary(con).officeNames());
    b.office->choose(0);
    // The worker is loaded before any signal below is connected, so filling the boxes runs no
    // check and no photo switch; the checks are made once, at the end of the constructor.
    if (editing()) {
        loadWorker();
    } else {
        b.photo->showDefault(true);
    }
    m_boxes->setReadOnly(hideButtons);

    // editTextChanged rather than a selection signal, so typing into the office box also updates
    // m_officeid.
    connect(b.office, &QComboBox::editTextChanged, this, &Tbasic_infoForms::officeChanged);
    connect(b.gender, &QComboBox::currentIndexChanged, this, &Tbasic_infoForms::genderChanged);
    connect(b.idNumber, &QLineEdit::textChanged, this, &Tbasic_infoForms::checkIdNumber);
    connect(b.bioNumber, &QLineEdit::textChanged, this, &Tbasic_infoForms::checkBioNumber);
    for (QLineEdit *name : {b.firstName, b.middleName, b.lastName, b.extName})
        connect(name, &QLineEdit::textChanged, this, &Tbasic_infoForms::checkName);
    for (DateBox *date : {b.birthDate, b.ctcDate, b.cardExpire})
        connect(date, &DateBox::changed, this, &Tbasic_infoForms::updateSaveState);
    connect(m_save, &QPushButton::clicked, this, &Tbasic_infoForms::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // All three duplicate flags and Save are set together for the loaded values; a new worker's
    // empty form gets no check until something is typed or a date changes.
    if (editing())
        showDuplicates(m_records.duplicates(m_boxes->worker(), self())); // one round trip
}

// The key left out of every duplicate search, so an edited worker's own ID number, bio number and
// name do not count as taken; empty for a new worker.
std::optional<qint64> Tbasic_infoForms::self() const
{
    return editing() ? std::optional<qint64>(m_employeeid) : std::nullopt;
}

void Tbasic_infoForms::loadWorker()
{
    const std::optional<WorkerRecords::NamedWorker> shown = m_records.workerWithNames(m_employeeid);
    // With no such worker the boxes stay empty and m_officeid stays 0.
    if (!shown)
        return;
    m_boxes->setWorker(shown->worker, shown->officeName, shown->recommenderName);
    // The stored key, not the name shown: another office may have a name that differs only in
    // letter case.
    m_officeid = shown->worker.officeid;
    // Key 0 is no office, so choose is called only for a real one.
    if (m_officeid != 0)
        m_boxes->boxes().office->choose(m_officeid);
}

void Tbasic_infoForms::officeChanged(const QString &text)
{
    // An empty office is no mistake: the worker is not assigned to an office yet.
    m_officeid = m_boxes->boxes().office->officeid();
    // Red text marks a name that matches no office, such as a half-typed name, for which
    // officeid() gives 0. It is only a hint: updateSaveState ignores it, and a save then stores
    // office 0.
    const bool unknown = !text.isEmpty() && m_officeid == 0;
    m_boxes->boxes().office->lineEdit()->setStyleSheet(unknown ? QStringLiteral("color: #c00000;")
                                                               : QString());
}

void Tbasic_infoForms::genderChanged(int index)
{
    // A default picture follows the gender; a chosen photo stays.
    WorkerPhotoBox *photo = m_boxes->boxes().photo;
    if (photo->isDefault())
        photo->showDefault(index <= 0);
}

void Tbasic_infoForms::checkIdNumber()
{
    m_duplicates.idNumber = m_records.idNumberTaken(m_boxes->boxes().idNumber->text(), self());
    Fields::markDuplicate(m_boxes->boxes().idNumber, m_duplicates.idNumber);
    updateSaveState();
}

void Tbasic_infoForms::checkBioNumber()
{
    QLineEdit *bio = m_boxes->boxes().bioNumber;
    // A bio number is never left empty. The box is set to "0", whose textChanged re-enters this
    // method and runs the check there; returning keeps the check from running twice. Example:
    // backspacing "15" leaves "1", then "" becomes "0".
    if (bio->text().isEmpty()) {
        bio->setText(QStringLiteral("0")); // runs this check again
        return;
    }
    m_duplicates.bioNumber = m_records.bioNumberTaken(bio->text().toLongLong(), self());
    Fields::markDuplicate(bio, m_duplicates.bioNumber);
    updateSaveState();
}

void Tbasic_infoForms::checkName()
{
    const WorkerBoxes::Boxes &b = m_boxes->boxes();
    // The four parts are sent together, and the one answer marks all four boxes.
    m_duplicates.name = m_records.nameTaken(b.firstName->text(), b.middleName->text(),
                                            b.lastName->text(), b.extName->text(), self());
    for (QLineEdit *name : {b.firstName, b.middleName, b.lastName, b.extName})
        Fields::markDuplicate(name, m_duplicates.name);
    updateSaveState();
}

void Tbasic_infoForms::updateSaveState()
{
    // Every check counts, not only the one that ran last: a name typed after a taken ID
    // number must not enable "Save".
    m_save->setEnabled(!m_duplicates.any() && m_boxes->datesValid());
}

void Tbasic_infoForms::showDuplicates(const WorkerRecords::Duplicates &duplicates)
{
    const WorkerBoxes::Boxes &b = m_boxes->boxes();
    // All three flags are replaced at once; used for the loaded worker and after a save the
    // database refused.
    m_duplicates = duplicates;
    Fields::markDuplicate(b.idNumber, duplicates.idNumber);
    Fields::markDuplicate(b.bioNumber, duplicates.bioNumber);
    for (QLineEdit *name : {b.firstName, b.middleName, b.lastName, b.extName})
        Fields::markDuplicate(name, duplicates.name);
    updateSaveState();
}

void Tbasic_infoForms::save()
{
    // save() is public and can run without the button, so it repeats the conditions that disable
    // Save.
    if (m_duplicates.any() || !m_boxes->datesValid())
        return;
    WorkerRecords::Worker worker = m_boxes->worker();
    // WorkerBoxes::worker() leaves the office key unset; the key kept by officeChanged and
    // loadWorker is put in here.
    worker.officeid = m_officeid;
    // Missing required values end the save here, with the form left as it is.
    if (!WorkerRecords::hasRequired(worker))
        return;
    if (editing())
        saveEdited(worker);
    else
        saveNew(worker);
}

// Taken by value because the photo bytes are added to it.
void Tbasic_infoForms::saveNew(WorkerRecords::Worker worker)
{
    const std::optional<QByteArray> photo = m_boxes->boxes().photo->bytesToStore();
    // With no bytes to store, the save stops before the question is asked.
    if (!photo)
        return;
    worker.emp_image = *photo;
    if (!Messages::ask(this, QStringLiteral("Are you sure you want to save?")))
        return;
    const WorkerRecords::SaveResult result = m_records.save(worker);
    if (!result.saved()) {
        // Another workstation took a value since it was checked: shown red as while typing.
        showDuplicates(result.duplicates);
        return;
    }
    // The new worker's key goes to the opener; the dialog stays open and is emptied for the next
    // worker.
    ScreenRegistry::setChosen(this, {{QStringLiteral("jo_employeeid"), result.jo_employeeid}});
    clearForNext();
}

void Tbasic_infoForms::saveEdited(const WorkerRecords::Worker &worker)
{
    WorkerPhotoBox *photoBox = m_boxes->boxes().photo;
    std::optional<QByteArray> photo;
    // Only a photo picked from a file is sent; otherwise photo stays empty and update receives no
    // new picture.
    if (photoBox->isChosenFile()) {
        photo = photoBox->bytesToStore();
        if (!photo)
            return;
    }
    if (!Messages::ask(this, QStringLiteral("Are you sure you want to update?")))
        return;
    // update reports the conflicts it finds at write time; with none, the worker is reported and
    // the dialog closes.
    const WorkerRecords::Duplicates duplicates = m_records.update(m_employeeid, worker, photo);
    if (duplicates.any()) {
        showDuplicates(duplicates);
        return;
    }
    ScreenRegistry::setChosen(this, {{QStringLiteral("jo_employeeid"), m_employeeid}});
    accept();
}

void Tbasic_infoForms::clearForNext()
{
    const WorkerBoxes::Boxes &b = m_boxes->boxes();
    // Each clear() that changes a box emits textChanged, so the ID, bio and name checks run again
    // and Save is recomputed for the emptied form.
    for (QLineEdit *edit :
         {b.idNumber, b.firstName, b.middleName, b.lastName, b.extName, b.birthPlace, b.contactNo,
          b.citizenship, b.zipCode, b.religion, b.tinNo, b.ctcNo, b.ctcPlace, b.course,
          b.specialSkills, b.otherSkills, b.accountNumber, b.cardNumber, b.sssNumber})
        edit->clear();
    for (DateBox *date : {b.birthDate, b.ctcDate, b.cardExpire})
        date->clear();
    // "0" rather than empty, the value checkBioNumber puts into an empty box anyway.
    b.bioNumber->setText(QStringLiteral("0"));
    b.gender->setCurrentIndex(0);
    b.civilStatus->setCurrentIndex(0);
    // The recommending person and the photo belong to the worker just saved: the next one
    // starts without a recommender and with the default picture. Office, education and
    // address stay, as a batch of workers often shares them.
    b.recommender->clear();
    b.photo->showDefault(true);
}
