#include "core/AlertPlacement.h"
