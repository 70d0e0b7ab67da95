#pragma once
#include "scoring/y.h"
