#include "core/invoice_math.h"
