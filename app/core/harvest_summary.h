#pragma once

// What a parsed Harvest export says to the person importing it: why nothing can be imported, and
// which rows are skipped and why (the import screen and the command line show the same words).

#include "core/harvest.h"

#include <QString>
#include <QStringList>

// Why no row of the file can be imported (missing columns, dates that conflict), or "".
QString harvestProblem(const HarvestParse &parse);
// One line per skip reason: "2 rows have no hours and will be skipped (line 4, 9)."
QStringList harvestSkipLines(const HarvestParse &parse);
