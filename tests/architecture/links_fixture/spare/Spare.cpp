#include "spare/Spare.h"
