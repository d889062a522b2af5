#include <QApplication>
#include <gtest/gtest.h>

// Tests run with a QApplication so that widget tests and SQL drivers find what they need;
// ./talvoro test sets QT_QPA_PLATFORM=offscreen.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Searches run at each change in tests; the pause after typing has a test of its own.
    if (qEnvironmentVariableIsEmpty("TALVORO_SEARCH_DELAY_MS"))
        qputenv("TALVORO_SEARCH_DELAY_MS", "0");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
