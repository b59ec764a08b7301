#pragma once
// The home's shapes moved to the bases so the pet room draws with them too.
#include "home/base/HomeUi.h"
