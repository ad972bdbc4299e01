// The precompiled header. It only saves time: every file still includes what it uses.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include "base/base.h"
#include "engine/math/math.h"
#include "engine/scene/node.h"
