#include "core/FileList.h"
