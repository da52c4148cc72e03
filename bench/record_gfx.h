// The drawing layer's stand-in that draws nothing (record_gfx.cpp): the shapes it was asked for.
#pragma once

#include <cstdint>

int64_t RecordedShapeCount();
