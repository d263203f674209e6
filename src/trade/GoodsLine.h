#pragma once

#include "data/GoodsLine.h"

namespace trade {

using data::GoodsLine;
using data::GoodsLines;

} // namespace trade
