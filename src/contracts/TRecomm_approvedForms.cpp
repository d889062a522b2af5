/*
 * Lets the user set or clear the recommending-approval names of one batch. The constructor loads
 * the current proposal for recommid through ContractReview and fills the status label and both
 * boxes from it. assign and reset each confirm with the same question, then write through
 * ContractReview and close.
 */
#include "contracts/TRecomm_approvedForms.h"

#include "ui/Fields.h"
#include "ui/Messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Confirmation text shared by both buttons.
const QString kAsk = QStringLiteral("Are you sure you want to change?");

} // namespace

TRecomm_approvedForms::TRecomm_approvedForms(TDataCon &con, qint64 recommid, QWidget *parent)
    : QDialog(parent), m_review(con), m_recommid(recommid)
{
    setObjectName(QStringLiteral("TRecomm_approvedForms"));
    setWindowTitle(QStringLiteral("Recommending Approval"));
    auto *form = new QFormLayout(this);
    m_status = new QLabel(this);
    QFont bold = m_status->font();
    bold.setBold(true);
    m_status->setFont(bold);
    form->addRow(m_status);
    // As long as a worker's names: the block prints them whole.
    m_name = Fields::text(this, 160);
    m_position = Fields::text(this, 90);
    m_name->setMinimumWidth(320);
    form->addRow(QStringLiteral("Fullname :"), m_name);
    form->addRow(QStringLiteral("Position :"), m_position);
    auto *buttons = new QHBoxLayout;
    m_assign = new QPushButton(QStringLiteral("Assigned"), this);
    m_reset = new QPushButton(QStringLiteral("Reset"), this);
    buttons->addStretch(1);
    buttons->addWidget(m_assign);
    buttons->addWidget(m_reset);
    form->addRow(buttons);

    // The proposal is read once, when the dialog opens; the status text is shown exactly as it
    // comes back.
    const ContractReview::Recommender r = m_review.proposal(m_recommid);
    m_status->setText(r.status);
    m_name->setText(r.fullname);
    m_position->setText(r.positions);
    connect(m_assign, &QPushButton::clicked, this, &TRecomm_approvedForms::assign);
    connect(m_reset, &QPushButton::clicked, this, &TRecomm_approvedForms::reset);
}

void TRecomm_approvedForms::assign()
{
    // Boxes holding only spaces count as empty, so nothing is asked or stored. When both are
    // filled, the untrimmed texts are what gets saved.
    if (m_name->text().trimmed().isEmpty() || m_position->text().trimmed().isEmpty())
        return;
    if (!Messages::ask(this, kAsk))
        return;
    m_review.assignRecommender(m_recommid, m_name->text(), m_position->text());
    accept();
}

void TRecomm_approvedForms::reset()
{
    // Reset ignores what the boxes hold, so it works even when they are empty.
    if (!Messages::ask(this, kAsk))
        return;
    m_review.resetRecommender(m_recommid);
    // Both buttons close with Accepted only after a write; answering No leaves the dialog open.
    accept();
}
