#include "popups/StoreUniqueSkinItem.h"
