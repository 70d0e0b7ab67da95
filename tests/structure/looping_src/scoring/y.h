#pragma once
#include "match/x.h"
#include "platform/core/a.h"
