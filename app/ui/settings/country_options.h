#pragma once

#include "ui/common/options_model.h"

// Every country of the program's list, in its order, as options by code: the business's country
// (as a drop-down or chips).
QList<OptionsModel::Row> countryOptions();
