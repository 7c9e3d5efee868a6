#pragma once

// What the program expects of a data file: the schema version it writes, and the tables and
// columns it reads at each version. A file is checked against this before it is used, whoever
// made it (a start-up after a crash, a restore, another program's database).

#include <QString>
#include <stdexcept>

struct sqlite3;

constexpr int kSchemaVersion = 8;

// A data file the program must not use as it is: damaged, lacking what the program reads, or
// another program's database. The message says what is wrong in plain words.
class StoreProblem : public std::runtime_error
{
public:
    explicit StoreProblem(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// What is missing or extra in `db`'s schema for a file of schema `version`: the first missing
// table or column, or a trigger or view (the program's files never have any). Empty when the
// schema holds everything the program reads.
QString schemaProblem(sqlite3 *db, int version);

// SQLite's own check of every page and index (`quick` skips the index contents, which is what
// start-up can afford on a large store). Empty when the file is sound, else the first finding.
QString integrityProblem(sqlite3 *db, bool quick);

// Whether `db` holds any table, index, view or trigger at all.
bool hasSchemaObjects(sqlite3 *db);

int userVersion(sqlite3 *db);
