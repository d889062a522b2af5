#pragma once

#include <QDialog>

class BirListPanel;
class TDataCon;

// "BIR/CTC Records": the tax register as a window.
class TBIR_ListForms : public QDialog
{
    Q_OBJECT

public:
    explicit TBIR_ListForms(TDataCon &con, QWidget *parent = nullptr);

    BirListPanel *list() const { return m_list; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    BirListPanel *m_list;
};
