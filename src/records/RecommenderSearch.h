#pragma once

#include "db/NamedQuery.h"
#include <QWidget>

class QLineEdit;
class QTableView;
class QToolButton;
class TDataCon;

// "Recommended by :": a search box over the recommending persons (Emp_recomList) whose list
// drops down under the box while it has matches, and "+" for a new recommending person.
//
// The list floats over popupHost (the form), so typing keeps the keyboard in the box.
// Double-clicking (or Enter on) a row chooses that person. Typing drops an earlier choice:
// what is stored is always the person the box shows, or none.
class RecommenderSearch : public QWidget
{
    Q_OBJECT

public:
    RecommenderSearch(TDataCon &con, QWidget *popupHost, QWidget *parent = nullptr);

    // 0 when nobody is chosen.
    qint64 recomid() const { return m_recomid; }
    void setRecommender(qint64 emp_recomid, const QString &fullname);
    // Empties the box, drops the choice and hides the list.
    void clear();
    void setReadOnly(bool readOnly);

    QLineEdit *box() const { return m_box; }
    QTableView *popup() const { return m_popup; }
    QToolButton *addButton() const { return m_add; }

    // What the pop-up list does, callable without a mouse.
    void search(const QString &text);
    void choose(int row);
    void addRecommender();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placePopup();

    TDataCon &m_con;
    NamedQuery m_list;
    QWidget *m_host;
    QLineEdit *m_box;
    QToolButton *m_add;
    QTableView *m_popup;
    qint64 m_recomid = 0;
};
