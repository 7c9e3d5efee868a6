#include "services/platform.h"
