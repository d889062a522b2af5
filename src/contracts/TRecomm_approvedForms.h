#pragma once

#include "contracts/ContractReview.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDataCon;

// The recommending-approval block of a batch (recommid = its contract_ids): "Custom" with the
// batch's own recommender, "Default" with the head of the batch's office proposed, or "No Data
// Found!". "Assigned" (both boxes filled) stores the two boxes, "Reset" clears them; both ask
// first and close on Yes.
class TRecomm_approvedForms : public QDialog
{
    Q_OBJECT

public:
    TRecomm_approvedForms(TDataCon &con, qint64 recommid, QWidget *parent = nullptr);

    QLabel *statusLabel() const { return m_status; }
    QLineEdit *nameBox() const { return m_name; }
    QLineEdit *positionBox() const { return m_position; }
    QPushButton *assignButton() const { return m_assign; }
    QPushButton *resetButton() const { return m_reset; }

    void assign();
    void reset();

private:
    ContractReview m_review;
    qint64 m_recommid;
    QLabel *m_status = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_position = nullptr;
    QPushButton *m_assign = nullptr;
    QPushButton *m_reset = nullptr;
};
