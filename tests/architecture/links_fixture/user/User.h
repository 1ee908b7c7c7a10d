#pragma once

// Its users see the base, but the user links it only for itself.
#include "base/Base.h"
