#include "user/User.h"

// Not linked at all.
#include "extra/Extra.h"
