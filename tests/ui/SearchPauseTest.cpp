#include "ui/Fields.h"

#include "QtPrinters.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Typing "cruz" runs one search, with the whole text, once typing pauses; not four.
TEST(SearchBox, SearchesOnceTypingPauses)
{
    const QByteArray saved = qgetenv("TALVORO_SEARCH_DELAY_MS");
    qunsetenv("TALVORO_SEARCH_DELAY_MS"); // the program's own pause
    QWidget parent;
    QLineEdit *box = Fields::text(&parent, 50);
    QStringList searched;
    Fields::onSearch(box, &parent, [&](const QString &text) { searched.append(text); });
    QTest::keyClicks(box, QStringLiteral("cruz"));
    EXPECT_TRUE(searched.isEmpty()) << "no query while typing";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !searched.isEmpty(); }, 2000));
    QTest::qWait(300);
    EXPECT_EQ(searched, QStringList{QStringLiteral("cruz")});
    qputenv("TALVORO_SEARCH_DELAY_MS", saved);
}

} // namespace
