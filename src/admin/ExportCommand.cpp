/*
 * Exports one named list query of the standard catalogue to an .xlsx or .csv file, or lists the
 * query names with the parameters each one takes. exportCommand answers --help and --list. parse()
 * then splits the words into the query name, the --param pairs and the file, and the format is
 * taken from the file name; all of this happens before the database opens. exportQuery checks the
 * query and its parameters against the placeholders in its SQL, runs it, and hands every column to
 * TableExport::write.
 */
#include "admin/ExportCommand.h"

#include "admin/UserCommands.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlConfig.h"
#include "ui/TableExport.h"

namespace AdminCommands {
namespace {

const char kUsage[] = "usage: talvoro-admin export QUERY_NAME [--param name=value ...] FILE\n"
                      "       talvoro-admin export --list\n"
                      "FILE ends in .xlsx (an Excel workbook) or .csv.\n";

// Prints the message and the usage text, and always returns 2.
int usage(Context &c, const QString &message)
{
    c.err << "talvoro-admin export: " << message << Qt::endl << kUsage;
    return 2;
}

struct Request
{
    QString query;
    QVariantMap params;
    QString file;
};

// Reads the words into a request; returns an empty text, or what is wrong with them.
QString parse(const QStringList &words, Request &request)
{
    // "--param" takes the next word: the value is everything after the first '=', so a=b=c sets a
    // to "b=c". A repeated name keeps its last value. A trailing --param, a pair with no '=', or a
    // pair with an empty name is an error.
    QStringList positional;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &word = words.at(i);
        if (word != QLatin1String("--param")) {
            if (word.startsWith(QLatin1Char('-')))
                return QStringLiteral("unknown option %1").arg(word);
            positional << word;
            continue;
        }
        const QString pair = words.value(++i);
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq <= 0)
            return QStringLiteral("--param takes name=value");
        request.params.insert(pair.left(eq), pair.mid(eq + 1));
    }
    if (positional.size() != 2)
        return QStringLiteral("give one QUERY_NAME and one FILE");
    request.query = positional.at(0);
    request.file = positional.at(1);
    return {};
}

void openCatalogue(TDataCon &con, Context &c)
{
    con.open(SqlConfigFile::readFile(c.configPath));
    con.requireSchema();
    con.catalogue().addStandardQueries();
}

int list(Context &c)
{
    TDataCon con(nullptr, QStringLiteral("admin-export"));
    openCatalogue(con, c);
    for (const QString &name : con.catalogue().names()) {
        // Each placeholder found in the query's SQL is shown as a --param hint.
        const QStringList params = NamedQuery::placeholders(con.catalogue().query(name).sql());
        c.out << name;
        for (const QString &p : params)
            c.out << " --param " << p << "=...";
        c.out << Qt::endl;
    }
    return 0;
}

int exportQuery(const Request &request, TableExport::Format format, Context &c)
{
    TDataCon con(nullptr, QStringLiteral("admin-export"));
    openCatalogue(con, c);
    if (!con.catalogue().contains(request.query)) {
        c.err << "talvoro-admin export: no list query is named \"" << request.query
              << "\" (talvoro-admin export --list names them)" << Qt::endl;
        return kRefused;
    }
    NamedQuery &query = con.catalogue().query(request.query);
    const QStringList takes = NamedQuery::placeholders(query.sql());
    for (auto it = request.params.cbegin(); it != request.params.cend(); ++it) {
        // A parameter that is not among the SQL's placeholders is a usage error (exit 2), and the
        // message lists the parameters the query does take.
        if (!takes.contains(it.key()))
            return usage(c, QStringLiteral("%1 has no parameter \"%2\"%3")
                                .arg(request.query, it.key(),
                                     takes.isEmpty() ? QString()
                                                     : QStringLiteral(" (it takes: %1)")
                                                           .arg(takes.join(QStringLiteral(", ")))));
        query.setParam(it.key(), it.value());
    }
    query.refresh(con);
    // A paged list is exported whole.
    std::unique_ptr<QSqlQueryModel> all = query.isPaged() ? query.model()->allRows() : nullptr;
    // The unique_ptr keeps the full copy alive until the file has been written.
    QSqlQueryModel *model = all ? all.get() : query.model();
    QList<int> columns;
    for (int i = 0; i < model->columnCount(); ++i)
        columns << i;
    const QString error =
        TableExport::write(model, TableExport::describe(model, columns), request.file, format);
    // An empty error text from write means the file was written.
    if (!error.isEmpty()) {
        c.err << "talvoro-admin export: " << error << Qt::endl;
        return 1;
    }
    c.out << "wrote " << request.file << " (" << model->rowCount()
          << (model->rowCount() == 1 ? " row)" : " rows)") << Qt::endl;
    return 0;
}

} // namespace

int exportCommand(const QStringList &words, Context &c)
{
    // --help anywhere among the words takes precedence.
    if (words.contains(QStringLiteral("--help"))) {
        c.out << kUsage;
        return 0;
    }
    // --list counts only when it is the sole word.
    if (words == QStringList{QStringLiteral("--list")})
        return list(c);
    Request request;
    if (const QString wrong = parse(words, request); !wrong.isEmpty())
        return usage(c, wrong);
    // The file's format is checked before the database is opened, so a bad extension exits 2
    // without touching it.
    const std::optional<TableExport::Format> format = TableExport::formatOf(request.file);
    if (!format)
        return usage(c, QStringLiteral("FILE must end in .xlsx or .csv"));
    return exportQuery(request, *format, c);
}

} // namespace AdminCommands
