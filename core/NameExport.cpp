#include "core/NameExport.h"
