/*
 * Pastes text into bounded boxes made by Fields::text and checks what they keep. NUL, tab and form
 * feed are removed, and a line break or carriage return makes the box refuse the paste as a whole.
 * The cap counts characters, not UTF-16 units, and never splits a two-unit character.
 */
#include "ui/Fields.h"

#include "QtPrinters.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// What a clerk pastes into a bounded box, and what the box then holds.
TEST(TextBox, PastedTextKeepsToWhatTheColumnCanStore)
{
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    struct Case
    {
        const char *what;
        int cap;
        QString pasted;
        QString held;
    };
    const Case cases[] = {
        {"NUL dropped", 20, QStringLiteral("Ana") + QChar(0) + QStringLiteral("Cruz"),
         QStringLiteral("AnaCruz")},
        {"tab and form feed dropped", 20, QStringLiteral("Ana\tCruz\f"), QStringLiteral("AnaCruz")},
        {"line break refused whole", 20, QStringLiteral("Ana\nCruz"), QString()},
        {"carriage return refused whole", 20, QStringLiteral("Ana\r"), QString()},
        {"capped in characters, not UTF-16 units", 5, QStringLiteral("ab") + grin + "cdef",
         QStringLiteral("ab") + grin + "cd"},
        {"a cap never cuts a character in half", 3, QStringLiteral("ab") + grin + grin,
         QStringLiteral("ab") + grin},
        {"a full box of wide characters", 4, grin + grin + grin + grin + grin,
         grin + grin + grin + grin},
        {"letters with accents are one character each", 4, QStringLiteral("Niño Peña"),
         QStringLiteral("Niño")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget parent;
        QLineEdit *box = Fields::text(&parent, c.cap);
        // insert acts like a paste, so a refused text leaves the new box empty.
        box->insert(c.pasted);
        EXPECT_EQ(box->text(), c.held);
        // Each box reports the cap it was made with: for example, 5 for the case whose five kept
        // characters take six UTF-16 units.
        EXPECT_EQ(Fields::maxCodePoints(box), c.cap);
    }
}

} // namespace
