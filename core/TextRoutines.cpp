#include "core/TextRoutines.h"
