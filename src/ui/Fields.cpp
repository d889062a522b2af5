/*
 * Builds input boxes with shared limits: text boxes get a TextValidator and a doubled UTF-16
 * length, digit boxes a pattern validator. Search boxes get a restartable single-shot timer
 * between typing and the query.
 */
#include "ui/Fields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>

#include "ui/TextValidator.h"

namespace Fields {

QLineEdit *text(QWidget *parent, int maxLength, const QString &hint)
{
    auto *edit = new QLineEdit(parent);
    bound(edit, maxLength);
    edit->setPlaceholderText(hint);
    return edit;
}

void bound(QLineEdit *edit, int maxCodePoints)
{
    // The box lets twice as many UTF-16 units through so that the validator, which counts
    // characters as the database does, is what caps the text.
    if (maxCodePoints > 0)
        edit->setMaxLength(2 * maxCodePoints);
    edit->setValidator(new TextValidator(maxCodePoints, edit));
}

int maxCodePoints(const QLineEdit *edit)
{
    const auto *v = qobject_cast<const TextValidator *>(edit->validator());
    return v ? v->maxCodePoints() : edit->maxLength();
}

QLineEdit *digits(QWidget *parent, int maxLength, const QString &extra)
{
    auto *edit = new QLineEdit(parent);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    // Escaping keeps the extra characters literal: extra "-" gives the pattern "[0-9\-]*".
    const QString pattern = QStringLiteral("[0-9%1]*").arg(QRegularExpression::escape(extra));
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    return edit;
}

void onSearch(QLineEdit *box, QObject *context, std::function<void(const QString &)> search)
{
    auto *pause = new QTimer(box);
    pause->setSingleShot(true);
    QObject::connect(pause, &QTimer::timeout, context, [box, search] { search(box->text()); });
    // Each change restarts the timer, so only the last pause fires, and the timeout reads the box
    // again so the search gets the latest text. The variable is read at each change.
    QObject::connect(box, &QLineEdit::textChanged, context, [pause, search](const QString &text) {
        bool set = false;
        const int delay = qEnvironmentVariableIntValue("TALVORO_SEARCH_DELAY_MS", &set);
        if (set && delay <= 0) {
            search(text);
            return;
        }
        pause->start(set ? delay : 250);
    });
}

QComboBox *list(QWidget *parent, const QStringList &items, const QString &placeholder)
{
    auto *box = new QComboBox(parent);
    box->setEditable(false);
    box->addItems(items);
    if (!placeholder.isEmpty()) {
        box->setPlaceholderText(placeholder);
        // Index -1 shows the placeholder until an item is chosen.
        box->setCurrentIndex(-1);
    }
    return box;
}

void markDuplicate(QWidget *box, bool duplicate)
{
    // An empty style sheet returns the box to its normal look.
    box->setStyleSheet(duplicate ? QStringLiteral("background-color: #f4b6b6;") : QString());
}

} // namespace Fields
