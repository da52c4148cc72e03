// The drawing layer's stand-in that draws nothing (record_gfx.cpp): the shapes and the text calls
// it was asked for (a call of several strings counts once; the strings are recorded each).
#pragma once

#include <cstdint>

int64_t RecordedShapeCount();
int64_t RecordedTextCallCount();
