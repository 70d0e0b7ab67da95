#pragma once
#include "match/m.h"
