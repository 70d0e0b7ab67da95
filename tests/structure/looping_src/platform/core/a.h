#pragma once
#include "match/x.h"
