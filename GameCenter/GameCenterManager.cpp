#include "GameCenter/GameCenterManager.h"
