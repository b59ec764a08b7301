#include "popups/StoreTreasureSkinItem.h"
