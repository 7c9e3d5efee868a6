#pragma once

// hourwell-cli: the window's operations from a command line. This file holds what every verb
// shares: the parsed arguments, the way to the store, the exit codes and the output.

#include "store/repo.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLockFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace cli {

// The exit codes: each failure the program reports is one of these.
enum Exit {
    Done = 0,
    Refused = 1,   // bad input or a rule that says no; nothing was written
    Usage = 2,     // the command line itself is wrong
    Locked = 3,    // the window holds the store, or the store is busy
    Unusable = 4,  // the store cannot be opened
};

// A failure with the words the user reads and the exit code it ends with.
class Failure : public std::runtime_error
{
public:
    Failure(Exit code, const QString &message) : std::runtime_error(message.toStdString()), m_code(code) {}
    Exit code() const { return m_code; }
    QString message() const { return QString::fromStdString(what()); }

private:
    Exit m_code;
};

[[noreturn]] void refuse(const QString &message);
[[noreturn]] void usage(const QString &message);

// The words after the verb: positionals in order, options by name (without the dashes). An
// option given twice keeps both values. Every option a verb does not read is a usage error.
class Args
{
public:
    Args(const QStringList &words, const QStringList &flags);

    // The next positional, or a usage error naming `what`.
    QString take(const QString &what);
    std::optional<QString> takeOptional();
    bool has(const QString &option) const { return m_options.contains(option) || m_flags.contains(option); }
    // The option's value, or nullopt when it is not given.
    std::optional<QString> value(const QString &option);
    QString required(const QString &option);
    QStringList values(const QString &option);
    bool flag(const QString &option);
    // Ends the parse: anything left unread is a usage error.
    void done() const;

    // Readers by the program's own rules; each failure names the option.
    qint64 id(const QString &what);
    static qint64 idOf(const QString &text, const QString &what);
    static QDate date(const QString &text, const QString &what);
    static QDateTime dateTime(const QString &text, const QString &what);
    static int duration(const QString &text, const QString &what);
    static qint64 money(const QString &text, const QString &currency, const QString &what);

private:
    QStringList m_positionals;
    QMultiMap<QString, QString> m_options;
    QSet<QString> m_flags;
    QSet<QString> m_read;
};

// The data folder and its store, opened as the window's first start opens it. A write holds the
// single-instance lock for its whole duration.
class Store
{
public:
    Store(const QString &folder, bool write);
    ~Store();
    Repo &repo() { return *m_repo; }
    const QString &folder() const { return m_folder; }

private:
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<Repo> m_repo;
};

// What a verb is given: the store (opened on first use, for reading or writing), its arguments
// and how to answer.
struct Context {
    QString folder;
    bool json = false;
    Args args;
    std::function<Repo &(bool write)> store;
    Repo &reader() { return store(false); }
    Repo &writer() { return store(true); }
};

// Output: with --json the verb's one JSON document, else its lines for a person.
void print(const Context &ctx, const QJsonValue &json, const QStringList &text);

// Values as the JSON output gives them.
QString decimal(qint64 minor, const QString &currency);  // "1234.50"
QString isoDate(const QDateTime &at);                     // local date, "2026-03-12"
QString isoInstant(const QDateTime &at);                  // local date-time, "2026-03-12T09:30:00"
QJsonObject json(const Client &client);
QJsonObject json(const Project &project);
QJsonObject json(const Entry &entry);
QJsonObject json(const Invoice &invoice);
QJsonObject json(const InvoiceLine &line, const QString &currency);

// The verbs, by group. Each reads its arguments from ctx.args and does one store operation.
using Verb = std::function<void(Context &)>;
struct VerbInfo {
    QString name;      // "client add"
    QString synopsis;  // the options, as --help shows them
    QString summary;   // what it does, one line
    Verb run;
    bool needsGui = false;  // draws a PDF
};
QList<VerbInfo> timeVerbs();
QList<VerbInfo> clientVerbs();
QList<VerbInfo> invoiceVerbs();
QList<VerbInfo> dataVerbs();

}  // namespace cli
