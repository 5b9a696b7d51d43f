#include "ui/Unit4.h"
