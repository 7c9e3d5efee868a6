#pragma once

// The cell readings of a Harvest export: dates in the forms Harvest accounts use, numbers with
// either decimal mark, times of day, yes/no flags and currency codes. Pure functions, shared by
// the parser and its tests.

#include "core/decimal.h"
#include "core/harvest.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace harvest_values {

// The written form of a date cell. One file uses one form.
enum class DateForm {
    Unreadable,
    Iso,        // 2024-03-15, 20240315, with an optional time and zone
    YearFirst,  // 2024/03/15
    Slash,      // 12/01/2015: month or day first
    Dot,        // 01.12.2015: day first by custom, month first only on the dates' own evidence
};

struct DateShape {
    DateForm form = DateForm::Unreadable;
    std::optional<HarvestDate> iso;  // the ISO reading
    int first = 0, second = 0, year = 0;  // the numbers of the other forms, as written
};

DateShape dateShape(const QString &cell);

struct DateReading {
    DateOrder order = DateOrder::Auto;
    bool choosable = false;
    DateConflict conflict = DateConflict::None;
    std::pair<int, int> examples{0, 0};  // indexes of two shapes that conflict
};

// One reading for all of a file's distinct date cells: a first number above 12 means day first,
// a second above 12 month first; all ambiguous: `wanted`, else month first for slashes and day
// first for dots. Two forms in one file, or evidence both ways, is a conflict.
DateReading chooseDateReading(const std::vector<const DateShape *> &shapes, DateOrder wanted);

// The date under `order`; nothing when that day does not exist.
std::optional<HarvestDate> dateOf(const DateShape &shape, DateOrder order);

// Hours as whole minutes; `empty` tells an empty cell from one that is not a usable number.
struct HoursValue {
    std::optional<int> minutes;
    bool empty = false;
};
HoursValue readHours(const QString &cell);

// What a single comma followed by exactly three digits means (1,250): a decimal mark for hours,
// a thousands mark for money.
enum class LoneComma { Decimal, Groups };

// A number with "." or "," as its decimal mark, decided per value: with both marks the last one
// is the decimal mark (1.250,00 and 1,250.00); a mark that occurs twice groups thousands
// (1.250.000); a single comma is decimal (75,50) except as `loneComma` says.
std::optional<Decimal> readNumber(const QString &cell, LoneComma loneComma);

// A time of day as Harvest writes it: 7:49am, 9:46 PM, 13:15, 09:00:30.
std::optional<QTime> readTimeOfDay(const QString &cell);

// Yes or no (also y/n, true/false, 1/0), any case; nothing for anything else.
std::optional<bool> readYesNo(const QString &cell);

// The code that ends a currency cell such as "United States Dollar - USD"; "" when none.
QString currencyCode(const QString &cell);

} // namespace harvest_values
