#include "core/RenameBatch.h"
