// hourwell-cli: the program's operations from a command line, over the same store and rules as
// the window. It parses, calls one operation and prints; nothing here is a rule of its own.

#include "cli/cli.h"

#include "store/sqlite.h"
#include "hourwell_version.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Options that take no value, wherever they stand.
const QStringList kFlags{"json",     "help",   "version", "yes",  "dry-run", "csv",
                         "unpaid",   "all",    "archived", "billable", "not-billable"};

// The order shows only in the help text; main picks a verb by the length of its match.
QList<cli::VerbInfo> allVerbs()
{
    QList<cli::VerbInfo> all = cli::timeVerbs();
    all << cli::clientVerbs() << cli::invoiceVerbs() << cli::dataVerbs();
    return all;
}

// Built from the same table main dispatches on, so a new verb appears here without an edit.
QString helpText()
{
    QString out = QStringLiteral(
        "Usage: hourwell-cli [--data-dir DIR] [--json] VERB [ARGUMENTS]\n\n"
        "The window's operations from a command line, on the same data file. Reads work while\n"
        "Hourwell is open; changes wait until it is closed.\n\n"
        "  --data-dir DIR  the folder that holds hourwell.db (default: the program's own)\n"
        "  --json          one JSON document on standard output\n"
        "  --help          this text; --version the version\n\n"
        "Verbs:\n");
    for (const cli::VerbInfo &v : allVerbs())
        out += QStringLiteral("  %1 %2\n      %3\n").arg(v.name, v.synopsis, v.summary);
    out += QStringLiteral(
        "\nMoney is read as the window reads it (85,50 and 85.50 alike), times as 1:30 or 1.5,\n"
        "dates as YYYY-MM-DD and instants as YYYY-MM-DDTHH:MM.\n"
        "Exit codes: 0 done, 1 refused (nothing written), 2 usage, 3 locked or busy, 4 the data file\n"
        "cannot be opened.\n");
    return out;
}

void printErr(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fputc('\n', stderr);
}

}  // namespace

// Takes the global options out first, finds the verb in what remains, builds the application
// object that verb needs, then runs it with a store that opens on demand.
int main(int argc, char *argv[])
{
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);

    // The global options, before or after the verb.
    QString folder;
    bool json = false;
    QStringList rest;
    for (int i = 0; i < words.size(); ++i) {
        const QString &w = words.at(i);
        // Without a word after it, --data-dir stays in `rest` and is reported as an error there.
        // Given twice, the last folder wins.
        if (w == QLatin1String("--data-dir") && i + 1 < words.size())
            folder = words.at(++i);
        else if (w.startsWith(QLatin1String("--data-dir=")))
            folder = w.mid(11);
        else if (w == QLatin1String("--json"))
            json = true;
        else
            rest << w;
    }
    // Help that was asked for goes to standard output with exit 0; a command without words gets it
    // on stderr with exit 2.
    if (rest.isEmpty() || rest.contains(QLatin1String("--help")) || rest.first() == QLatin1String("help")) {
        std::fputs(qPrintable(helpText()), rest.isEmpty() ? stderr : stdout);
        return rest.isEmpty() ? cli::Usage : cli::Done;
    }
    if (rest.first() == QLatin1String("--version")) {
        std::printf("hourwell-cli %s (%s)\n", HOURWELL_VERSION, HOURWELL_COMMIT);
        return cli::Done;
    }

    // The verb is its longest match: "invoice show", else "status".
    const QList<cli::VerbInfo> verbs = allVerbs();
    const cli::VerbInfo *verb = nullptr;
    int used = 0;
    // For "client show 7" the verb "client show" matches two words, so `used` is 2 and the verb's
    // Args start at "7". `verb` points into `verbs`, which must stay alive and unchanged until the
    // run ends.
    for (const cli::VerbInfo &v : verbs) {
        const QStringList name = v.name.split(u' ');
        if (rest.size() >= name.size() && rest.mid(0, name.size()) == name && name.size() > used) {
            verb = &v;
            used = int(name.size());
        }
    }
    if (!verb) {
        printErr(QStringLiteral("Unknown verb: %1 (hourwell-cli --help lists them)").arg(rest.mid(0, 2).join(u' ')));
        return cli::Usage;
    }

    // Drawing a PDF needs a GUI application, which needs no display offscreen.
    std::unique_ptr<QCoreApplication> app;
    if (verb->needsGui) {
        // Must be set before QGuiApplication is built, which reads it then. A platform the user
        // chose is kept.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Set before the default folder is looked up, because AppDataLocation is derived from the
    // application's name.
    QCoreApplication::setApplicationName(QStringLiteral("Hourwell"));
    QCoreApplication::setApplicationVersion(QStringLiteral(HOURWELL_VERSION));
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Made absolute so that messages and file paths do not depend on the working directory.
    folder = QDir(folder).absolutePath();

    std::unique_ptr<cli::Store> store;
    bool writing = false;
    try {
        cli::Context ctx{folder, json, cli::Args(rest.mid(used), kFlags), {}};
        ctx.store = [&](bool write) -> Repo & {
            // A verb that writes takes the lock before it reads anything.
            if (!store || (write && !writing)) {
                // The old store is closed before the new one opens. That ends any Repo reference
                // the verb already holds, so a verb that will write should call writer() first and
                // not keep one from reader().
                store.reset();
                store = std::make_unique<cli::Store>(folder, write);
                writing = write;
            }
            return store->repo();
        };
        verb->run(ctx);
        store.reset();
        return cli::Done;
    } catch (const cli::Failure &f) {
        printErr(f.message());
        return f.code();
    } catch (const SqliteError &e) {
        // Busy and locked are worth another try, so they share exit code 3 with a store held by
        // the window; other SQLite errors count as refusals.
        const bool busy = e.code() == SQLITE_BUSY || e.code() == SQLITE_LOCKED;
        printErr(busy ? QStringLiteral("The data file is busy: try again in a moment.")
                      : QStringLiteral("Nothing was changed: %1").arg(QString::fromUtf8(e.what())));
        return busy ? cli::Locked : cli::Refused;
    } catch (const std::exception &e) {
        printErr(QStringLiteral("Nothing was changed: %1").arg(QString::fromUtf8(e.what())));
        return cli::Refused;
    }
}
