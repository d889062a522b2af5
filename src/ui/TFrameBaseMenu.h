#pragma once

#include <QWidget>

class QLineEdit;

// Base of every working screen shown in the main window's container.
//
// A frame does its own set-up in its constructor (typically: set its list's search parameter
// to "%" and refresh, so the list is current when the screen opens). The main window calls
// AfterCreation() once the frame is in place and BeforeDestruct() just before it frees it.
// A frame's search box takes the focus when the frame is shown, and Ctrl+F gives it back.
class TFrameBaseMenu : public QWidget
{
    Q_OBJECT

public:
    explicit TFrameBaseMenu(QWidget *parent = nullptr);

    virtual void AfterCreation();
    virtual void BeforeDestruct() {}
    virtual void BeforeDestroy() {}

    // Names the frame's search box (list layouts name theirs themselves).
    void setSearchBox(QLineEdit *box);
    QLineEdit *searchBox() const;

    bool FrameCreated = false;
};
