#pragma once
#include "platform/core/b.h"
