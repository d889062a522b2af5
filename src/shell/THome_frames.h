#pragma once

#include "ui/TFrameBaseMenu.h"

class QLabel;

// The home frame: the office's picture panel, centred.
class THome_frames : public TFrameBaseMenu
{
    Q_OBJECT

public:
    explicit THome_frames(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_panel;
};
