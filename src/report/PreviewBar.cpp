/*
 * Builds the toolbar above a report preview and turns what the user does into signals; the
 * preview, in turn, drives what it shows through showPage, showZoom, checkZoom, setBusy and
 * setCancelVisible. The three zoom buttons share one exclusive QButtonGroup whose ids are the Zoom
 * values, so a click converts straight to a Zoom. The page box reports on every edit and on Enter.
 * The zoom box reports only on Enter, and first releases the zoom buttons, because a typed
 * percentage is none of the fixed settings.
 */
#include "report/PreviewBar.h"

#include "icons/Icons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace report {

namespace {

// readZoomBox clamps every typed percentage into 10..999, so "5" becomes 10; 999 is also the most
// the three-digit mask can hold.
constexpr int kMinZoom = 10;
constexpr int kMaxZoom = 999;

// A sunken vertical line between groups of controls, owned by `parent`.
QFrame *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// The group is created in the initializer list because the constructor's loop adds the zoom
// buttons to it.
PreviewBar::PreviewBar(QWidget *parent) : QWidget(parent), m_zoomButtons(new QButtonGroup(this))
{
    // Lets the bar take keyboard focus back after a zoom button is clicked.
    setFocusPolicy(Qt::StrongFocus);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);

    addButton(row, tr("Print Report"), "printButton", &PreviewBar::printRequested)
        ->setIcon(Icons::named(QStringLiteral("document-print")));
    row->addWidget(separator(this));
    const struct
    {
        QString caption;
        const char *name;
        const char *icon;
    } zooms[] = {{tr("Whole Page"), "wholePageButton", "zoom-fit-page"},
                 {tr("Page Width"), "pageWidthButton", "zoom-fit-width"},
                 {tr("100 %"), "actualSizeButton", "zoom-original"}};
    // The id is both the index into `zooms` and the Zoom value, so the rows must keep the enum's
    // order (0 WholePage, 1 PageWidth, 2 ActualSize); checkZoom and the idClicked handler rely on
    // it.
    for (int id = 0; id < 3; ++id) {
        // No per-button signal: these clicks reach the owner through the group's idClicked.
        QToolButton *button = addButton(row, zooms[id].caption, zooms[id].name, nullptr);
        button->setIcon(Icons::named(QLatin1String(zooms[id].icon)));
        button->setCheckable(true);
        m_zoomButtons->addButton(button, id);
    }
    connect(m_zoomButtons, &QButtonGroup::idClicked, this, [this](int id) {
        emit zoomRequested(Zoom(id));
        setFocus(); // back to the bar, away from the button
    });
    row->addWidget(separator(this));
    // The page arrows show their icon only; the caption is in the tooltip.
    addArrow(row, tr("First Page"), "firstPageButton", Icons::Arrow::First,
             &PreviewBar::firstPageRequested);
    addArrow(row, tr("Prior Page"), "priorPageButton", Icons::Arrow::Left,
             &PreviewBar::priorPageRequested);
    row->addWidget(m_pageBox = makePageBox());
    addArrow(row, tr("Next Page"), "nextPageButton", Icons::Arrow::Right,
             &PreviewBar::nextPageRequested);
    addArrow(row, tr("Last Page"), "lastPageButton", Icons::Arrow::Last,
             &PreviewBar::lastPageRequested);
    row->addWidget(separator(this));
    row->addWidget(m_zoomBox = makeZoomBox());
    row->addWidget(separator(this));
    addButton(row, tr("Save as PDF"), "saveButton", &PreviewBar::saveRequested)
        ->setIcon(Icons::named(QStringLiteral("document-save-as")));
    // Kept in a member so that setBusy and setCancelVisible can reach it; it stays disabled and
    // hidden until they are called.
    m_cancel = addButton(row, tr("Cancel"), "cancelButton", &PreviewBar::cancelRequested);
    m_cancel->setIcon(Icons::named(QStringLiteral("dialog-cancel")));
    m_cancel->setEnabled(false);
    m_cancel->hide();
    row->addStretch();
}

// The caption serves as both the text and the tooltip. A non-null `signal` is connected to
// clicked, so a click emits that signal of the bar; null connects nothing.
QToolButton *PreviewBar::addButton(QHBoxLayout *row, const QString &caption, const char *name,
                                   void (PreviewBar::*signal)())
{
    auto *button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    if (signal)
        connect(button, &QToolButton::clicked, this, signal);
    row->addWidget(button);
    return button;
}

// Built like any button, then switched to icon-only, so the caption remains only in the tooltip.
QToolButton *PreviewBar::addArrow(QHBoxLayout *row, const QString &caption, const char *name,
                                  Icons::Arrow arrow, void (PreviewBar::*signal)())
{
    QToolButton *button = addButton(row, caption, name, signal);
    button->setIcon(Icons::arrow(arrow));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}

QLineEdit *PreviewBar::makePageBox()
{
    auto *box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("pageBox"));
    // Accepts nothing but digits, at most five, so toInt never sees a sign or a letter; an empty
    // box is allowed.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d{0,5}"), box));
    box->setFixedWidth(50);
    box->setAlignment(Qt::AlignRight);
    // textEdited fires only for user edits, not for setText, so showPage does not echo back as a
    // pageRequested.
    connect(box, &QLineEdit::textEdited, this, [this] { readPageBox(false); });
    connect(box, &QLineEdit::returnPressed, this, [this] { readPageBox(true); });
    return box;
}

QLineEdit *PreviewBar::makeZoomBox()
{
    auto *box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("zoomBox"));
    // Three optional digits and " %": "0" is Qt's mask character for a digit that may be left
    // out (Qt's "9" would demand all three, and then Enter on "75" would do nothing).
    box->setInputMask(QStringLiteral("000\\ %"));
    box->setFixedWidth(60);
    box->setAlignment(Qt::AlignRight);
    connect(box, &QLineEdit::returnPressed, this, &PreviewBar::readZoomBox);
    return box;
}

// While the user clears the box, page 1 is requested but the box stays empty so they can type on;
// only Enter writes "1" into it.
void PreviewBar::readPageBox(bool finished)
{
    // An emptied box means page 1; it shows so once the user is done with it.
    const QString text = m_pageBox->text();
    if (text.isEmpty() && finished)
        m_pageBox->setText(QStringLiteral("1"));
    emit pageRequested(text.isEmpty() ? 1 : text.toInt());
}

// " 75 %" loses its "%", is trimmed to "75" and gives 75. An empty or zero entry gives 100.
void PreviewBar::readZoomBox()
{
    QString digits = m_zoomBox->text();
    digits.remove(QLatin1Char('%'));
    bool ok = false;
    int percent = digits.trimmed().toInt(&ok);
    if (!ok || percent <= 0)
        percent = 100;
    releaseZoomButtons();
    emit customZoomRequested(qBound(kMinZoom, percent, kMaxZoom));
}

void PreviewBar::setBusy(bool busy)
{
    m_pageBox->setEnabled(!busy);
    m_zoomBox->setEnabled(!busy);
    m_cancel->setEnabled(busy);
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void PreviewBar::setCancelVisible(bool visible)
{
    m_cancel->setVisible(visible);
}

void PreviewBar::showPage(int page)
{
    m_pageBox->setText(QString::number(page));
}

void PreviewBar::showZoom(int percent)
{
    // A field width of 3 pads with spaces to fit the mask: 75 shows as " 75 %".
    m_zoomBox->setText(QStringLiteral("%1 %").arg(percent, 3));
}

void PreviewBar::checkZoom(Zoom zoom)
{
    // Relies on the button ids set in the constructor matching the Zoom values.
    m_zoomButtons->button(int(zoom))->setChecked(true);
}

void PreviewBar::releaseZoomButtons()
{
    // An exclusive group keeps one button down; it lets go only while not exclusive.
    m_zoomButtons->setExclusive(false);
    for (QAbstractButton *button : m_zoomButtons->buttons())
        button->setChecked(false);
    m_zoomButtons->setExclusive(true);
}

} // namespace report
