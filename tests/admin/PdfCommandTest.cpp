/*
 * Checks the talvoro-admin pdf command with no database settings at all. --list must print exactly
 * the registered document names, in order, each with a description after a tab. A document name
 * with wrong or missing words, or an unknown name, must be a usage error with status 2 that writes
 * nothing to standard output and creates no file. --help must name every document.
 */
#include "AdminProcess.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The documents the subsystems register; talvoro-admin finds them without naming any itself.
const QStringList kDocuments = {
    "account-list", "contract",      "dbp-report",     "deployment-order",
    "dtr",          "listing",       "more-contracts", "obligation-request",
    "payroll",      "plain-payroll", "summary",        "treasury"};

TEST(PdfCommand, ListNamesEveryRegisteredDocumentWithADescription)
{
    const AdminResult r = runAdmin({"pdf", "--list"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QStringList names;
    // Each line is the name and its description separated by one tab; SkipEmptyParts drops the
    // empty piece after the last newline.
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 2) << line.toStdString();
        EXPECT_FALSE(fields.at(1).trimmed().isEmpty()) << line.toStdString();
        names.append(fields.at(0));
    }
    EXPECT_EQ(names, kDocuments);

    // Each listed name is a document the command knows: wrong words get its own usage.
    for (const QString &name : names) {
        // A known name with nothing after it must fail with that document's own usage, which
        // proves the command recognises the name.
        const AdminResult usage = runAdmin({"pdf", name});
        EXPECT_EQ(usage.status, 2) << name.toStdString();
        EXPECT_TRUE(usage.err.contains(QStringLiteral("talvoro-admin pdf ") + name))
            << usage.err.toStdString();
    }
}

TEST(PdfCommand, UnknownDocumentOrMissingWordsAreUsageErrors)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    struct Case
    {
        QStringList args;
    };
    // Covers a missing document, an unknown one, extra words, a missing or empty output path, a
    // bad listing kind, an impossible date and options given without their values.
    const Case cases[] = {
        {{"pdf"}},
        {{"pdf", "frobnicate", "x", pdf}},
        {{"pdf", "--list", "extra"}},
        {{"pdf", "deployment-order", pdf}},
        {{"pdf", "deployment-order", "Jan-2025-1", "extra", pdf}},
        {{"pdf", "deployment-order", "Jan-2025-1", ""}},
        {{"pdf", "listing", "weekly", "2025-01-01", "2025-01-31", pdf}},
        {{"pdf", "listing", "office", "2025-13-01", "2025-01-31", pdf}},
        {{"pdf", "plain-payroll", "2025-1", "2025-1", "dbp", pdf}},
        {{"pdf", "summary", "1", "--honorarium", pdf}},
        {{"pdf", "payroll", "1", "--contract", pdf}},
        {{"pdf", "more-contracts", "extra", pdf}},
    };
    for (const Case &c : cases) {
        const AdminResult r = runAdmin(c.args);
        EXPECT_EQ(r.status, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String("usage: talvoro-admin pdf ")))
            << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    // Every case shares one output path, and none of them may create it.
    EXPECT_FALSE(QFile::exists(pdf));

    const AdminResult help = runAdmin({"pdf", "--help"});
    EXPECT_EQ(help.status, 0);
    // The trailing space makes each name match only as a whole word in the help text.
    for (const QString &name : kDocuments)
        EXPECT_TRUE(help.out.contains(QStringLiteral("talvoro-admin pdf ") + name + ' '))
            << name.toStdString();
}

} // namespace
