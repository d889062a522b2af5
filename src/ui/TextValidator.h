#pragma once

#include <QValidator>

// Keeps a one-line text box to what its database column can store: at most maxCodePoints
// characters as the database counts them (code points, so a character outside the basic plane
// is one, and a cap never cuts one in half), no control characters (a pasted NUL, tab or form
// feed is dropped), and no line break (a pasted text with one is refused whole: a name or number
// never spans lines).
class TextValidator : public QValidator
{
    Q_OBJECT

public:
    explicit TextValidator(int maxCodePoints, QObject *parent = nullptr);

    int maxCodePoints() const { return m_max; }
    State validate(QString &input, int &pos) const override;

    // The cleaning validate() applies, for texts that do not come through a box.
    static QString clean(const QString &text, int maxCodePoints);

private:
    int m_max;
};
