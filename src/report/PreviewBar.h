#pragma once

#include "icons/Icons.h"

#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QLineEdit;
class QToolButton;

namespace report {

// The bar above a report preview: print, three zoom settings, page navigation, a page-number box
// and a percentage box, "Save as PDF" and an optional "Cancel". It only reads the user; the
// preview acts on its signals and tells it what to show.
class PreviewBar : public QWidget
{
    Q_OBJECT

public:
    enum class Zoom { WholePage, PageWidth, ActualSize };

    explicit PreviewBar(QWidget *parent = nullptr);

    // Busy: both boxes disabled, the hourglass over the bar, "Cancel" enabled.
    void setBusy(bool busy);
    void setCancelVisible(bool visible);
    void showPage(int page); // 1-based
    void showZoom(int percent);
    // Marks one of the zoom buttons as the setting in use.
    void checkZoom(Zoom zoom);
    void releaseZoomButtons();

signals:
    void printRequested();
    void saveRequested();
    void cancelRequested();
    void zoomRequested(report::PreviewBar::Zoom zoom);
    void customZoomRequested(int percent);
    void firstPageRequested();
    void priorPageRequested();
    void nextPageRequested();
    void lastPageRequested();
    void pageRequested(int page); // 1-based

private:
    QToolButton *addButton(QHBoxLayout *row, const QString &caption, const char *name,
                           void (PreviewBar::*signal)());
    QToolButton *addArrow(QHBoxLayout *row, const QString &caption, const char *name,
                          Icons::Arrow arrow, void (PreviewBar::*signal)());
    QLineEdit *makePageBox();
    QLineEdit *makeZoomBox();
    void readPageBox(bool finished);
    void readZoomBox();

    QButtonGroup *m_zoomButtons;
    QLineEdit *m_pageBox;
    QLineEdit *m_zoomBox;
    QToolButton *m_cancel;
};

} // namespace report
