#include "core/NativeRename.h"
