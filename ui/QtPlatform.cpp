#include "ui/QtPlatform.h"
