#include "popups/StorePremiumSkinItem.h"
