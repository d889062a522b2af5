/*
 * Runs the "user" actions of the admin tool: adding an account, setting a password and listing
 * accounts. userCommand matches the first word against the actions() table, builds a parser from
 * that action's options, adds a NAME argument unless the action is list, and then calls the
 * action's function. Each action checks its words first, opens the database, and reads a password
 * from standard input where one is needed, before calling AccountService. Results use 0 for
 * success, 2 for usage and kRefused for refusals.
 */
#include "admin/UserCommands.h"

#include "db/AccountService.h"
#include "db/DataCon.h"
#include "db/SqlConfig.h"

#include <QCommandLineParser>
#include <optional>
#include <termios.h>
#include <unistd.h>

namespace AdminCommands {
namespace {

// Shown on out for help, and on err when no action is given or the action is unknown.
const char kUsage[] = "usage: talvoro-admin user add NAME --first F --last L [--restricted]\n"
                      "       talvoro-admin user password NAME\n"
                      "       talvoro-admin user list\n"
                      "The password is read from standard input. Each action has --help.\n";

// Prints the message and returns exit code 2; the caller must return that value for it to take
// effect.
int usage(Context &c, const QString &message)
{
    c.err << "talvoro-admin user: " << message << Qt::endl;
    return 2;
}

// Prints the reason and returns kRefused, which callers return as their own exit code.
int refuse(Context &c, const QString &reason)
{
    c.err << "talvoro-admin user: " << reason << Qt::endl;
    return kRefused;
}

// Reads one line from standard input; at a terminal without showing what is typed.
QString readSecretLine(Context &c, const char *prompt)
{
    // When input is not a terminal, for example a pipe, the first line is read with no prompt and
    // no change to echo.
    if (!isatty(STDIN_FILENO))
        return c.in.readLine();
    c.err << prompt << Qt::flush;
    termios saved{};
    // If the terminal settings cannot be read, the line is still read, but with echo left on and
    // nothing to restore.
    const bool quiet = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (quiet) {
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        // TCSAFLUSH drops any input typed before the prompt, so text typed early cannot end up in
        // the password.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    const QString line = c.in.readLine();
    // The saved settings are put back straight after the read, so the terminal shows typing again
    // before any message is printed.
    if (quiet)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // With echo off the user's Enter is not shown, so a newline is written to keep the next output
    // on its own line.
    c.err << Qt::endl;
    return line;
}

// The new password, or nothing (after saying why) when it cannot be used.
std::optional<QString> readPassword(Context &c, int &status)
{
    // status is set only on failure; on success the caller's value stays as it was.
    const QString password = readSecretLine(c, "Password: ");
    // The second prompt appears only at a terminal; piped input gives one line, so there is
    // nothing to compare it with. A mismatch is reported before the empty check, so two empty
    // lines pass this test and then fail the next one.
    if (isatty(STDIN_FILENO) && readSecretLine(c, "Password again: ") != password) {
        status = refuse(c, QStringLiteral("the two passwords differ"));
        return std::nullopt;
    }
    if (password.isEmpty()) {
        status = refuse(c, QStringLiteral("no password on standard input (an empty password "
                                          "is not allowed)"));
        return std::nullopt;
    }
    return password;
}

// Why NAME cannot be a user name, or an empty text when it can. Log-in compares names
// exactly, so blanks around a name or invisible characters would make it impossible to type.
QString badUserName(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("the user name cannot be empty");
    // Blanks at either end are refused: " ann" and "ann " differ from their trimmed form.
    if (name.trimmed() != name)
        return QStringLiteral("the user name cannot begin or end with a blank");
    for (const QChar ch : name) {
        // Both control and format characters are refused, so invisible marks such as zero-width
        // characters cannot be part of a name.
        if (ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format)
            return QStringLiteral("the user name cannot contain control characters");
    }
    return {};
}

void openDatabase(TDataCon &con, const Context &c)
{
    con.open(SqlConfigFile::readFile(c.configPath));
    con.requireSchema();
}

// The word checks and the name check come before the database is opened, so such errors need no
// connection. The name-taken check comes before the password prompt, so nobody types a password
// for an account that cannot be created.
int add(const QCommandLineParser &p, Context &c)
{
    const QStringList names = p.positionalArguments();
    if (names.size() != 1)
        return usage(c, QStringLiteral("add needs exactly one NAME"));
    if (!p.isSet(QStringLiteral("first")) || !p.isSet(QStringLiteral("last")))
        return usage(c, QStringLiteral("add needs --first and --last"));
    const QString name = names.first();
    if (const QString why = badUserName(name); !why.isEmpty())
        return refuse(c, why);
    TDataCon con(nullptr, QStringLiteral("admin"));
    openDatabase(con, c);
    AccountService accounts(con);
    // Stricter than the sign-up form, which only refuses the same first name, last name and
    // user name: an account whose name another already has could not get a new password
    // from here, and log-in would pick between them by password alone.
    if (accounts.userNameTaken(name))
        return refuse(c, QStringLiteral("an account named \"%1\" already exists").arg(name));
    int status = 0;
    // readPassword sets status to kRefused when it returns nothing, and that code is passed
    // straight on.
    const std::optional<QString> password = readPassword(c, status);
    if (!password)
        return status;
    const bool restricted = p.isSet(QStringLiteral("restricted"));
    // The account is created with --first and --last exactly as given; only the user name was
    // checked above.
    const qint64 id = accounts.signUp(p.value(QStringLiteral("first")),
                                      p.value(QStringLiteral("last")), name, *password, restricted);
    c.out << "created account \"" << name << "\" (id " << id << ", "
          << (restricted ? "restricted" : "every tab open") << ")" << Qt::endl;
    return 0;
}

// The database is opened before the prompt, so connection errors show up before a password is
// typed. Whether the name exists is known only after the password has been read.
int password(const QCommandLineParser &p, Context &c)
{
    const QStringList names = p.positionalArguments();
    if (names.size() != 1)
        return usage(c, QStringLiteral("password needs exactly one NAME"));
    const QString name = names.first();
    TDataCon con(nullptr, QStringLiteral("admin"));
    openDatabase(con, c);
    int status = 0;
    const std::optional<QString> secret = readPassword(c, status);
    if (!secret)
        return status;
    // Each result of setPassword has its own case; only Changed reaches the success line.
    switch (AccountService(con).setPassword(name, *secret)) {
    case AccountService::PasswordResult::NoSuchAccount:
        return refuse(c, QStringLiteral("no account is named \"%1\"").arg(name));
    case AccountService::PasswordResult::SharedName:
        return refuse(c, QStringLiteral("several accounts are named \"%1\"; give each its own "
                                        "name before setting a password")
                             .arg(name));
    case AccountService::PasswordResult::Changed:
        break;
    }
    c.out << "set a new password for \"" << name << "\"" << Qt::endl;
    return 0;
}

// With no role row the account sees every tab; otherwise the values are joined with commas, for
// example 1, 0 and 2 give "roles_1..6 = 1,0,2".
QString rolesText(const std::optional<RoleValues> &roles)
{
    if (!roles)
        return QStringLiteral("every tab (no role row)");
    QStringList values;
    for (int v : roles->values)
        values.append(QString::number(v));
    return QStringLiteral("roles_1..6 = ") + values.join(QLatin1Char(','));
}

int list(const QCommandLineParser &p, Context &c)
{
    if (!p.positionalArguments().isEmpty())
        return usage(c, QStringLiteral("list takes no arguments"));
    TDataCon con(nullptr, QStringLiteral("admin"));
    openDatabase(con, c);
    // The header row is always the first row, so the widths below also fit the titles.
    QList<QStringList> rows{{"ID", "USER NAME", "FIRST NAME", "LAST NAME", "ROLES"}};
    for (const AccountService::ListedAccount &a : AccountService(con).accounts())
        rows.append({QString::number(a.end_userid), a.end_username, a.userfname, a.userlname,
                     rolesText(a.roles)});
    // Each column is as wide as its longest cell; with ids up to "12" the ID column is two wide,
    // and leftJustified adds two spaces of gap to give four.
    QList<qsizetype> widths(rows.first().size(), 0);
    for (const QStringList &row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[i] = qMax(widths[i], row[i].size());
    }
    for (const QStringList &row : rows) {
        QString line;
        // The last column is printed without padding, so lines carry no trailing blanks.
        for (qsizetype i = 0; i + 1 < row.size(); ++i)
            line += row[i].leftJustified(widths[i] + 2);
        c.out << line << row.last() << '\n';
    }
    // Only the header is present, so there are no accounts to list.
    if (rows.size() == 1)
        c.out << "(no accounts)\n";
    // Rows end in '\n' rather than Qt::endl, so the stream is flushed once here.
    c.out.flush();
    return 0;
}

// One entry of the action table: the word that selects it, the text for --help, its options, and
// the function that runs it.
struct Action
{
    const char *name;
    const char *summary;
    QList<QCommandLineOption> options;
    // Also used as an identity: userCommand compares this pointer with list to decide whether the
    // action takes a NAME.
    int (*run)(const QCommandLineParser &, Context &);
};

QList<Action> actions()
{
    return {
        {"add",
         "Creates an account; the password is read from standard input. Without "
         "--restricted the account sees every tab.",
         {{"first", "First name.", "F"},
          {"last", "Last name.", "L"},
          {"restricted", "Give the account the role row of the restricted sign-up (DTR and "
                         "part of Payroll only)."}},
         add},
        {"password",
         "Sets a new password, read from standard input, for the account named "
         "NAME.",
         {},
         password},
        {"list", "Lists the accounts with their roles (never the password hashes).", {}, list},
    };
}

} // namespace

// words begin with the action name; the rest is parsed by a parser built from that action's own
// options.
int userCommand(const QStringList &words, Context &context)
{
    if (words.isEmpty()) {
        context.err << kUsage;
        return 2;
    }
    if (words.first() == QLatin1String("--help") || words.first() == QLatin1String("help")) {
        context.out << kUsage;
        return 0;
    }
    for (const Action &action : actions()) {
        if (words.first() != QLatin1String(action.name))
            continue;
        QCommandLineParser parser;
        parser.setApplicationDescription(QLatin1String(action.summary));
        parser.addHelpOption();
        parser.addOptions(action.options);
        // list takes no NAME, so its help shows none, and any word after it reaches list() as an
        // error.
        if (action.run != list)
            parser.addPositionalArgument(QStringLiteral("NAME"), QStringLiteral("User name."));
        const QString command = QStringLiteral("talvoro-admin user ") + words.first();
        // The command text takes the program-name slot that QCommandLineParser skips, and it also
        // appears in the --help output.
        if (!parser.parse(QStringList{command} + words.mid(1)))
            return usage(context, parser.errorText());
        if (parser.isSet(QStringLiteral("help"))) {
            context.out << parser.helpText();
            return 0;
        }
        return action.run(parser, context);
    }
    // The message's status is dropped here, and the usage text follows so the valid actions are
    // shown.
    usage(context, QStringLiteral("unknown action \"%1\"").arg(words.first()));
    context.err << kUsage;
    return 2;
}

} // namespace AdminCommands
