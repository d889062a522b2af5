/*
 * Parses the talvoro-admin command line and runs one command, returning its exit status. run first
 * strips any leading --config options into Context::configPath and answers help, then hands the
 * command groups that parse their own words (bank, payroll, csv, pdf, schedule, devices, dtr)
 * everything after the command name. Every other name is looked up in the commands() table: an
 * entry either reads its words itself through runWords, or declares options into a
 * QCommandLineParser that run parses before calling its run function. Both table paths go through
 * runGuarded, which turns a thrown error into status 1 and one line on stderr. The database
 * commands each open their own TDataCon named "admin" from the settings file.
 */
#include "admin/AdminCommands.h"

#include "admin/BackupCommands.h"
#include "admin/BankCommands.h"
#include "admin/ContractCommands.h"
#include "admin/DeviceCommands.h"
#include "admin/DtrCommands.h"
#include "admin/ExportCommand.h"
#include "admin/PayrollCommands.h"
#include "admin/PdfCommand.h"
#include "admin/ScheduleCommands.h"
#include "admin/UserCommands.h"

#include "core/IniFile.h"
#include "db/DataCon.h"
#include "db/Migrator.h"
#include "db/SettingsLocation.h"
#include "db/SqlConfig.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <functional>
#include <grp.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace AdminCommands {
namespace {

// Printed on stderr with status 2 when no command or an unknown one is given, and on stdout with
// status 0 for --help or help.
const char kUsage[] =
    "usage: talvoro-admin [--config FILE] COMMAND [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  write-config  write the database settings of System_Control.ini\n"
    "  migrate       apply the schema migrations not yet applied\n"
    "  seed          insert the rows every database needs\n"
    "  demo-data     fill an empty database with demo data\n"
    "  check         connect through the settings file and report the schema version\n"
    "  user          add accounts, set their passwords, list them (user --help)\n"
    "  pdf           render a document to a PDF file (pdf --help)\n"
    "  schedule      a worker's individual schedule (schedule --help)\n"
    "  csv           contracts and workforce listings as CSV (csv --help)\n"
    "  devices       the time clocks: list, set-time, pull (devices --help)\n"
    "  dtr           daily time records: generate, compute, done (dtr --help)\n"
    "  bank          bank files: export, exports, import-accounts (bank --help)\n"
    "  payroll       payrolls: show, create, add, remove, release, approve, correct, unlock\n"
    "                (payroll --help)\n"
    "\n"
    "--config FILE   the settings file (default: System_Control.ini beside this program)\n"
    "Each command has --help.\n";

// One entry of the command table, matched against the first word after the --config options.
struct Command
{
    const char *name;
    const char *summary;
    // Adds the command's options to a fresh parser before parsing; run reads them back from that
    // same parser afterwards.
    std::function<void(QCommandLineParser &)> declare;
    std::function<int(QCommandLineParser &, Context &)> run;
    // A command with actions of its own (user add|password|list) reads its words itself;
    // declare and run are then unused.
    std::function<int(const QStringList &, Context &)> runWords = {};
};

// Status 1 is for work that failed, as opposed to usageError's 2 for wrong options.
int fail(Context &c, const QString &message)
{
    c.err << "talvoro-admin: " << message << Qt::endl;
    return 1;
}

// A command given the wrong options: exit 2, as documented.
int usageError(Context &c, const QString &message)
{
    c.err << "talvoro-admin: " << message << Qt::endl;
    return 2;
}

// Opens the database named in the settings file; migrations and checks go through the same
// connection code as the program itself.
void connect(TDataCon &con, const Context &c)
{
    // Called only from commands that run inside runGuarded, so anything thrown while reading the
    // file or opening the connection ends as status 1 with one line.
    con.open(SqlConfigFile::readFile(c.configPath));
}

// The system's settings file is read by every clerk's account through group talvoro (which
// the package creates) and by nobody else.
QString shareWithOfficeGroup(const QString &path)
{
    // Returns an empty string on success and a message otherwise; writeConfig treats any non-empty
    // result as failure.
    const group *office = getgrnam("talvoro");
    if (!office)
        return QStringLiteral("group talvoro does not exist (the talvoro package creates it)");
    const QByteArray name = QFile::encodeName(path);
    // uid_t(-1) leaves the owner as it is and changes only the group; 0640 gives the owner read
    // and write, the group read, others nothing.
    if (chown(name.constData(), uid_t(-1), office->gr_gid) != 0 ||
        chmod(name.constData(), 0640) != 0)
        return QStringLiteral("cannot give %1 to group talvoro").arg(path);
    return {};
}

int writeConfig(QCommandLineParser &p, Context &c)
{
    // All four options must be present before any value is checked; the first missing one is named
    // in the error.
    for (const char *required : {"server", "database", "username", "port"}) {
        if (!p.isSet(QLatin1String(required)))
            return usageError(
                c, QStringLiteral("write-config needs --%1").arg(QLatin1String(required)));
    }
    SqlConfig config;
    config.server = p.value(QStringLiteral("server"));
    config.database = p.value(QStringLiteral("database"));
    config.username = p.value(QStringLiteral("username"));
    bool ok = false;
    // For example "5432" passes; "70000" parses but fails the range; "abc" leaves ok false.
    config.port = p.value(QStringLiteral("port")).toInt(&ok);
    if (!ok || config.port < 1 || config.port > 65535)
        return usageError(c, QStringLiteral("--port must be a number from 1 to 65535"));
    // Only the server is checked for blanks; database and user name may be empty here.
    if (config.server.trimmed().isEmpty())
        return usageError(c, QStringLiteral("--server cannot be empty"));
    if (!p.isSet(QStringLiteral("password-stdin")))
        return usageError(c, QStringLiteral("write-config reads the password from standard "
                                            "input: give --password-stdin"));
    // The password never appears on a command line, where other users could read it.
    config.password = c.in.readLine();
    // Each value goes on one line of the settings file, so a line break inside one would split it.
    for (const QString &v : {config.server, config.database, config.username}) {
        if (v.contains(QLatin1Char('\n')) || v.contains(QLatin1Char('\r')))
            return fail(c, QStringLiteral("settings values cannot contain line breaks"));
    }
    if (config.username.contains(QLatin1Char('=')) || config.username.trimmed() != config.username)
        return fail(c, QStringLiteral("the user name cannot contain \"=\" or surrounding blanks"));

    const QString path =
        p.isSet(QStringLiteral("file")) ? p.value(QStringLiteral("file")) : c.configPath;
    IniFile ini;
    QString error;
    // An existing file is loaded first so that what write does not touch is saved back with it; a
    // load error ends with status 1 before anything is written.
    if (QFileInfo::exists(path) && !ini.load(path, &error))
        return fail(c, error);
    SqlConfigFile::write(ini, config, *QRandomGenerator::system());
    if (!ini.save(path, true, &error))
        return fail(c, error);
    // The group change applies only when the target resolves to the system settings path; a file
    // written elsewhere keeps the permissions save gave it.
    if (QFileInfo(path).absoluteFilePath() == QLatin1String(SettingsLocation::kSystemPath)) {
        if (const QString why = shareWithOfficeGroup(path); !why.isEmpty())
            return fail(c, why);
    }
    c.out << "wrote the database settings to " << path << Qt::endl;
    return 0;
}

int migrate(QCommandLineParser &, Context &c)
{
    TDataCon con(nullptr, QStringLiteral("admin"));
    connect(con, c);
    // migrate returns the names of the migrations it applied; an empty list means none were
    // pending, so the latest version is reported instead.
    const QStringList applied = Migrator(con.database()).migrate();
    if (applied.isEmpty())
        c.out << "schema is up to date (version " << Migrator::latestVersion() << ")" << Qt::endl;
    for (const QString &name : applied)
        c.out << "applied " << name << Qt::endl;
    return 0;
}

int seed(QCommandLineParser &, Context &c)
{
    TDataCon con(nullptr, QStringLiteral("admin"));
    connect(con, c);
    // seed needs the schema in place and fails through requireSchema otherwise; migrate does not
    // call requireSchema.
    con.requireSchema();
    Migrator(con.database()).seed();
    c.out << "required rows are in place" << Qt::endl;
    return 0;
}

int demoData(QCommandLineParser &p, Context &c)
{
    bool ok = true;
    // ok stays true when --workers is absent, so the default of 300 passes the check below.
    const int workers =
        p.isSet(QStringLiteral("workers")) ? p.value(QStringLiteral("workers")).toInt(&ok) : 300;
    if (!ok || workers < 0)
        return usageError(c, QStringLiteral("--workers must be a whole number of 0 or more"));
    TDataCon con(nullptr, QStringLiteral("admin"));
    connect(con, c);
    con.requireSchema();
    Migrator(con.database()).loadDemoData(workers);
    c.out << "loaded demo data with " << workers << " workers" << Qt::endl;
    return 0;
}

int check(QCommandLineParser &, Context &c)
{
    TDataCon con(nullptr, QStringLiteral("admin"));
    connect(con, c);
    const SqlConfig &cfg = con.config();
    const int version = con.schemaVersion();
    c.out << "connected to \"" << cfg.database << "\" on " << cfg.server << ':' << cfg.port
          << " as " << cfg.username << "; schema version " << version << Qt::endl;
    // The version is printed before requireSchema runs, so an old or missing schema is still
    // reported before the command fails with status 1.
    con.requireSchema();
    return 0;
}

// Failures of the settings file, the database or the machine end the command with status 1
// and one line.
int runGuarded(Context &c, const std::function<int()> &work)
{
    // DbError's message is simplified to keep the error to a single line; SettingsError's is
    // printed as given.
    try {
        return work();
    } catch (const SettingsError &e) {
        return fail(c, e.message());
    } catch (const DbError &e) {
        return fail(c, e.message().simplified());
    } catch (const std::exception &e) {
        return fail(c, QString::fromLocal8Bit(e.what()));
    }
}

// Built anew on each call; entries with empty declare and run (user, backup, restore, export) are
// reached only through runWords.
QList<Command> commands()
{
    return {
        {"write-config",
         "Writes [Sql_config] of the settings file, Server, Database and Password "
         "scrambled; the file is made readable by its owner only.",
         [](QCommandLineParser &p) {
             p.addOptions({{"file", "Settings file to write (default: --config).", "path"},
                           {"server", "Host name or address of the database server.", "host"},
                           {"port", "Port of the database server.", "port"},
                           {"database", "Database name.", "name"},
                           {"username", "Database user name.", "user"},
                           {"password-stdin", "Read the password from the first line of "
                                              "standard input."}});
         },
         writeConfig},
        {"migrate", "Applies the schema migrations the database does not have yet.",
         [](QCommandLineParser &) {}, migrate},
        {"seed",
         "Inserts the rows every database needs (settings row, default shift, "
         "signatories, office charges, version row). Safe to run again.",
         [](QCommandLineParser &) {}, seed},
        {"demo-data", "Fills an empty database with demo data, the same for the same count.",
         [](QCommandLineParser &p) {
             p.addOption({"workers", "Number of workers (default 300).", "N"});
         },
         demoData},
        {"check", "Connects through the settings file and reports the schema version.",
         [](QCommandLineParser &) {}, check},
        {"user", "Accounts that log in to the program.", {}, {}, userCommand},
        {"backup", "A checked backup of the whole database.", {}, {}, backupCommand},
        {"restore", "A backup restored into a new database.", {}, {}, restoreCommand},
        {"export", "A named list query written to an Excel or CSV file.", {}, {}, exportCommand},
    };
}

} // namespace

int run(const QStringList &arguments, Context &context)
{
    QStringList args = arguments;
    if (context.configPath.isEmpty())
        context.configPath = SqlConfigFile::defaultPath();
    // Leading --config options are consumed in turn, so with several the last wins;
    // "--config=FILE" keeps the text after its 9-character prefix, e.g. "--config=/tmp/a.ini"
    // gives "/tmp/a.ini", and "--config FILE" takes the next word.
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--config"))) {
        const QString first = args.takeFirst();
        if (first.startsWith(QLatin1String("--config="))) {
            context.configPath = first.mid(9);
        } else if (!args.isEmpty()) {
            context.configPath = args.takeFirst();
        } else {
            // --config as the last word has no value: usage on stderr, status 2.
            context.err << kUsage;
            return 2;
        }
    }
    if (args.isEmpty() || args.first() == QLatin1String("--help") ||
        args.first() == QLatin1String("help")) {
        (args.isEmpty() ? context.err : context.out) << kUsage;
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    // These groups get the streams and the settings path instead of Context and are not wrapped in
    // runGuarded here.
    if (name == QLatin1String("bank"))
        return BankCommands::bank(args, context.out, context.err, context.configPath);
    if (name == QLatin1String("payroll"))
        return PayrollCommands::payroll(args, context.out, context.err, context.configPath);
    if (name == QLatin1String("csv"))
        return ContractCommands::csv(args, context.out, context.err, context.configPath);
    if (name == QLatin1String("pdf"))
        return pdfCommand(args, context.out, context.err, context.configPath);
    if (name == QLatin1String("schedule"))
        return scheduleCommand(args, context.out, context.err, context.configPath);
    if (name == QLatin1String("devices"))
        return devicesCommand(args, context.out, context.err, context.configPath);
    if (name == QLatin1String("dtr"))
        return dtrCommand(args, context.out, context.err, context.configPath);
    for (const Command &command : commands()) {
        if (name != QLatin1String(command.name))
            continue;
        // Commands with their own words skip QCommandLineParser entirely, including its --help
        // handling.
        if (command.runWords)
            return runGuarded(context, [&] { return command.runWords(args, context); });
        QCommandLineParser parser;
        parser.setApplicationDescription(QLatin1String(command.summary));
        parser.addHelpOption();
        command.declare(parser);
        // The parser treats the first element as the program name, so "talvoro-admin NAME" is put
        // in front of the words; helpText shows it.
        if (!parser.parse(QStringList{QStringLiteral("talvoro-admin ") + name} + args)) {
            context.err << "talvoro-admin " << name << ": " << parser.errorText() << Qt::endl;
            return 2;
        }
        if (parser.isSet(QStringLiteral("help"))) {
            context.out << parser.helpText();
            return 0;
        }
        // No table command takes positional arguments; the first stray one is named and the status
        // is 2.
        if (!parser.positionalArguments().isEmpty()) {
            context.err << "talvoro-admin " << name << ": unexpected argument "
                        << parser.positionalArguments().first() << Qt::endl;
            return 2;
        }
        return runGuarded(context, [&] { return command.run(parser, context); });
    }
    // A name matching neither a group nor a table entry gets the message and the full usage,
    // status 2.
    context.err << "talvoro-admin: unknown command \"" << name << "\"\n" << kUsage;
    return 2;
}

} // namespace AdminCommands
