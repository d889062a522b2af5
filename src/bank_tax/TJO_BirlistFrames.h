#pragma once

#include "ui/TFrameBaseMenu.h"

class BirListPanel;
class TDataCon;

// "BIR Records": the tax register as a frame of the main window.
class TJO_BirlistFrames : public TFrameBaseMenu
{
    Q_OBJECT

public:
    explicit TJO_BirlistFrames(TDataCon &con, QWidget *parent = nullptr);

    BirListPanel *list() const { return m_list; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    BirListPanel *m_list;
};
