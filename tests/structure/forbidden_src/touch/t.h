#pragma once
#include "scoring/s.h"
