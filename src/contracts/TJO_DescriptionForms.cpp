/*
 * Edits a single job-description text in a dialog whose mode string chooses between inserting a
 * new text and updating the one with the given id. check runs on every change to the text. It asks
 * ContractReview whether the text already exists, excluding the text's own id when editing, and
 * drives both the duplicate marking and the button. save checks again, asks for confirmation and
 * writes through the matching ContractReview call.
 */
#include "contracts/TJO_DescriptionForms.h"

#include "ui/Fields.h"
#include "ui/Messages.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TJO_DescriptionForms::TJO_DescriptionForms(TDataCon &con, const QVariantMap &args, QWidget *parent)
    : QDialog(parent), m_review(con), m_mode(args.value(QStringLiteral("mode")).toString()),
      m_id(args.value(QStringLiteral("job_descripid")).toLongLong())
{
    setObjectName(QStringLiteral("TJO_DescriptionForms"));
    setWindowTitle(QStringLiteral("JOB Description"));
    auto *column = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setPlainText(args.value(QStringLiteral("descrip_content")).toString());
    column->addWidget(m_text);
    auto *buttons = new QHBoxLayout;
    m_save = new QPushButton(isEdit() ? QStringLiteral("Update") : QStringLiteral("Save"), this);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    resize(520, 260);
    connect(m_text, &QPlainTextEdit::textChanged, this, &TJO_DescriptionForms::check);
    connect(m_save, &QPushButton::clicked, this, &TJO_DescriptionForms::save);
    check();
}

void TJO_DescriptionForms::check()
{
    const QString text = m_text->toPlainText();
    // The duplicate query runs on each keystroke and is skipped for an empty text. Adding passes 0
    // as the excluded id; editing passes m_id, so an unchanged text is not flagged against itself.
    const bool duplicate =
        !text.isEmpty() && m_review.isDuplicateDescription(text, isEdit() ? m_id : 0);
    Fields::markDuplicate(m_text, duplicate);
    // A text of only spaces is not flagged as a duplicate, but it still disables the button
    // because trimmed() leaves it empty.
    m_save->setEnabled(!duplicate && !text.trimmed().isEmpty());
}

void TJO_DescriptionForms::save()
{
    const QString text = m_text->toPlainText();
    // Relies on the button state that check computed, so a duplicate is refused here too without a
    // second query.
    if (!m_save->isEnabled() || text.trimmed().isEmpty())
        return;
    if (!isEdit()) {
        if (!Messages::ask(this, QStringLiteral("Are you sure you want to save?")))
            return;
        m_review.saveDescription(text);
    } else {
        if (!Messages::ask(this, QStringLiteral("Are you sure you want to update?")))
            return;
        m_review.updateDescription(m_id, text);
    }
    accept();
}
