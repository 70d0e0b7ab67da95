#pragma once
#include "touch/t.h"
#include "widgets/w.h"
