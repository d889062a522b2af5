/*
 * Runs the pdf command over the document registry, where each entry supplies its usage, word
 * limits, an optional check and a layout function. pdfCommand handles --help and --list and finds
 * the entry by the first word. It checks the words in order (their count, empty words, the entry's
 * own check) before the display check. write then opens the database and saves the PDF. Anything
 * thrown inside the try becomes the entry's usage with status 2, or a one-line error with status
 * 1.
 */
#include "admin/PdfCommand.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlConfig.h"
#include "report/DocumentRegistry.h"
#include "report/ReportOutput.h"

#include <QGuiApplication>
#include <QSaveFile>
#include <exception>

using report::DocumentEntry;

namespace {

// Every registered document's usage lines, for --help and an unknown document.
QString usage()
{
    // The first line starts with "usage: " and the others are indented to match; the --list line
    // closes the text.
    QString text;
    for (const DocumentEntry *entry : report::DocumentRegistry::printable())
        text += (text.isEmpty() ? QStringLiteral("usage: ") : QStringLiteral("       ")) +
                entry->usage + QLatin1Char('\n');
    return text + QStringLiteral("       talvoro-admin pdf --list\n");
}

QString usage(const DocumentEntry &entry)
{
    return QStringLiteral("usage: ") + entry.usage + QLatin1Char('\n');
}

int fail(QTextStream &err, const QString &message)
{
    err << "talvoro-admin pdf: " << message << Qt::endl;
    return 1;
}

int list(QTextStream &out)
{
    for (const DocumentEntry *entry : report::DocumentRegistry::printable())
        out << entry->name << '\t' << entry->description << '\n';
    // Flushed here because the lines end with '\n' rather than Qt::endl.
    out.flush();
    return 0;
}

// Opens its own connection the way the payroll commands' Connection does (open, schema check,
// standard queries) before the entry lays out words. QSaveFile replaces path only on commit.
int write(const DocumentEntry &entry, const QStringList &words, const QString &path,
          QTextStream &out, QTextStream &err, const QString &configPath)
{
    TDataCon con(nullptr, QStringLiteral("admin-pdf"));
    con.open(SqlConfigFile::readFile(configPath));
    con.requireSchema();
    con.catalogue().addStandardQueries();
    const report::ReportLayout layout = entry.layout(con, words);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !report::writePdf(layout, &file) || !file.commit())
        return fail(err, QStringLiteral("cannot write %1").arg(path));
    out << "wrote " << path << " (" << layout.pageCount()
        << (layout.pageCount() == 1 ? " page)" : " pages)") << Qt::endl;
    return 0;
}

} // namespace

int pdfCommand(const QStringList &args, QTextStream &out, QTextStream &err,
               const QString &configPath)
{
    if (args.value(0) == QLatin1String("--help")) {
        out << usage();
        return 0;
    }
    if (args.size() == 1 && args.first() == QLatin1String("--list"))
        return list(out);
    const DocumentEntry *entry = report::DocumentRegistry::find(args.value(0));
    if (!entry) {
        err << usage();
        return 2;
    }
    // Drops the document name and the file name. With a single argument, mid(1, -1) gives an empty
    // list, and the checks below report usage.
    const QStringList words = args.mid(1, args.size() - 2);
    try {
        // Example: for an entry with minWords 1, "doc out.pdf" has no words and is a usage error.
        // "doc \"\" out.pdf" fails on the empty word.
        if (args.size() < 2 || args.last().isEmpty() || words.size() < entry->minWords ||
            words.size() > entry->maxWords || words.contains(QString()))
            throw report::DocumentUsageError{};
        if (entry->check)
            entry->check(words);
        // The words are judged before the display check, so bad words give status 2 even under a
        // bare QCoreApplication.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return fail(err, QStringLiteral("documents need a QGuiApplication (fonts)"));
        return write(*entry, words, args.last(), out, err, configPath);
    } catch (const report::DocumentUsageError &) {
        err << usage(*entry);
        return 2;
    } catch (const report::DocumentNotFound &e) {
        return fail(err, e.message);
    } catch (const SettingsError &e) {
        return fail(err, e.message());
    } catch (const DbError &e) {
        return fail(err, e.message().simplified());
    } catch (const std::exception &e) {
        return fail(err, QString::fromLocal8Bit(e.what()));
    }
}
