#include "ui/Unit3.h"
