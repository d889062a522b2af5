/*
 * Builds the log-in frame: a title above a panel that holds a drawn seal and the username and
 * password boxes. Log-in runs from the button or from Enter in either box through log_on, which
 * checks the account and, on success, hides the title and fields, re-centres the shrunk panel and
 * emits loggedIn. Every edit of either box also asks the setup pairs for a match; a match disables
 * Log In, shows the sign-up link and sets the sign-up form's mode.
 */
#include "shell/TLogin_Frames.h"

#include "shell/TSign_upForms.h"
#include "ui/Messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The picture of the panel: the city hall seal drawn in the program's colours.
QPixmap panelPicture()
{
    QPixmap pixmap(220, 220);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x4f, 0x82));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(10, 10, 200, 200));
    p.setBrush(QColor(0xf3, 0xc6, 0x3f));
    p.drawEllipse(QRectF(30, 30, 160, 160));
    p.setBrush(QColor(0x1f, 0x4f, 0x82));
    const QPointF hall[] = {{60, 150}, {60, 100}, {110, 65}, {160, 100}, {160, 150}};
    p.drawPolygon(hall, 5);
    p.setBrush(QColor(0xf3, 0xc6, 0x3f));
    // Four gold columns 22 pixels apart from x 72, so the last ends at 148, inside the hall's 60
    // to 160 span.
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(72 + i * 22, 108, 10, 36));
    return pixmap;
}

} // namespace

TLogin_Frames::TLogin_Frames(TDataCon &con, SetupPairs pairs, TSign_upForms *signUp,
                             QWidget *parent)
    : TFrameBaseMenu(parent), m_accounts(con), m_pairs(std::move(pairs)), m_signUp(signUp)
{
    m_title = new QLabel(QStringLiteral("Talvoro"), this);
    QFont titleFont = m_title->font();
    titleFont.setPointSize(28);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->adjustSize();

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("LoginPanel"));
    auto *row = new QHBoxLayout(m_panel);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(28);
    auto *picture = new QLabel(m_panel);
    picture->setPixmap(panelPicture());
    row->addWidget(picture);

    m_fields = new QWidget(m_panel);
    auto *form = new QFormLayout(m_fields);
    form->setLabelAlignment(Qt::AlignRight);
    m_user = new QLineEdit(m_fields);
    m_user->setPlaceholderText(QStringLiteral("Username"));
    m_user->setMinimumWidth(220);
    m_password = new QLineEdit(m_fields);
    m_password->setPlaceholderText(QStringLiteral("Password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_logIn = new QPushButton(QStringLiteral("Log In"), m_fields);
    m_logIn->setDefault(true);
    m_signUpLink = new QLabel(QStringLiteral("<a href=\"signup\">Sign up</a>"), m_fields);
    // The link stays hidden until detectSetupPair finds a match in the boxes.
    m_signUpLink->hide();
    form->addRow(QStringLiteral("Username : "), m_user);
    form->addRow(QStringLiteral("Password : "), m_password);
    form->addRow(QString(), m_logIn);
    form->addRow(QString(), m_signUpLink);
    row->addWidget(m_fields);
    m_panel->adjustSize();

    // The filter lets eventFilter see Enter in either box before the box itself handles it.
    m_user->installEventFilter(this);
    m_password->installEventFilter(this);
    connect(m_logIn, &QPushButton::clicked, this,
            [this] { log_on(m_user->text(), m_password->text()); });
    connect(m_user, &QLineEdit::textChanged, this, &TLogin_Frames::detectSetupPair);
    connect(m_password, &QLineEdit::textChanged, this, &TLogin_Frames::detectSetupPair);
    connect(m_signUpLink, &QLabel::linkActivated, this, &TLogin_Frames::openSignUp);
}

bool TLogin_Frames::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in either box logs in, and goes no further.
    if ((watched == m_user || watched == m_password) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            log_on(m_user->text(), m_password->text());
            return true;
        }
    }
    return TFrameBaseMenu::eventFilter(watched, event);
}

void TLogin_Frames::log_on(const QString &username, const QString &password)
{
    // An empty result means the pair was rejected; the boxes keep their text for another try.
    const auto account = m_accounts.log_on(username, password);
    if (!account) {
        Messages::warning(this, QStringLiteral("Wrong username and password!"));
        return;
    }
    completeLogIn(*account);
}

void TLogin_Frames::completeLogIn(const AccountService::Account &account)
{
    m_title->hide();
    m_fields->hide();
    // With the fields hidden the panel shrinks to the picture alone, so it is resized and centred
    // again before loggedIn goes out.
    m_panel->adjustSize();
    centre();
    emit loggedIn(account);
}

void TLogin_Frames::detectSetupPair()
{
    const SetupPairs::Match match = m_pairs.match(m_user->text(), m_password->text());
    if (match == SetupPairs::Match::None) {
        m_signUpLink->hide();
        m_logIn->setEnabled(true);
        return;
    }
    // A match disables Log In so the pair cannot pass as a normal log-in; a Restricted match sets
    // the sign-up form to mode 1, any other match to mode 0, and with no sign-up form only the
    // link shows.
    m_signUpLink->show();
    m_logIn->setEnabled(false);
    if (m_signUp)
        m_signUp->setMode(match == SetupPairs::Match::Restricted ? 1 : 0);
}

void TLogin_Frames::openSignUp()
{
    // Clearing the boxes fires textChanged, so detectSetupPair runs again on the empty text before
    // the form opens.
    m_user->clear();
    m_password->clear();
    if (m_signUp) {
        m_signUp->show();
        m_signUp->raise();
        m_signUp->activateWindow();
    }
}

void TLogin_Frames::resizeEvent(QResizeEvent *event)
{
    TFrameBaseMenu::resizeEvent(event);
    centre();
}

void TLogin_Frames::centre()
{
    const int w = width();
    const int h = height();
    // The panel sits 70 pixels right of centre; for a 1000 by 600 frame and a 300 by 268 panel it
    // goes to (420, 166).
    m_panel->move(w / 2 - m_panel->width() / 2 + 70, h / 2 - m_panel->height() / 2);
    // The title is centred without the offset, 24 pixels above the panel, but never higher than y
    // 8.
    m_title->move(w / 2 - m_title->width() / 2, qMax(8, m_panel->y() - m_title->height() - 24));
}
