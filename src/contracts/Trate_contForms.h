#pragma once

#include "contracts/ContractReview.h"
#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class TDataCon;

// Moves lines of a batch (control_number) from one rate to another, one line per click: the
// left list (default_rate) holds the lines at the rate chosen in "Rate : ", the right list
// (updated_rate) those already at "Change to : ". A rate that is not a number lists nothing;
// "Change to : " of 0 (or a lone ".") moves nothing.
class Trate_contForms : public QDialog
{
    Q_OBJECT

public:
    Trate_contForms(TDataCon &con, const QString &control_number, QWidget *parent = nullptr);

    QComboBox *rateBox() const { return m_rate; }
    QLineEdit *changeToBox() const { return m_changeTo; }
    QTableView *fromGrid() const { return m_fromGrid; }
    QTableView *toGrid() const { return m_toGrid; }
    QPushButton *moveButton() const { return m_move; }

    void move();

private:
    void fillRates();
    void refreshFrom();
    void refreshTo();
    void changeToEdited();

    TDataCon &m_con;
    ContractReview m_review;
    QString m_number;
    NamedQuery m_default;
    NamedQuery m_updated;
    QComboBox *m_rate = nullptr;
    QLineEdit *m_changeTo = nullptr;
    QTableView *m_fromGrid = nullptr;
    QTableView *m_toGrid = nullptr;
    QPushButton *m_move = nullptr;
};
