// The scale shared by the pictures that place points by distance and their painters.
#pragma once

// Design units per nautical mile of the picture being drawn; the picture that calls a painter
// sets it first (the VSI's traffic picture: 50 / `vsi_tcas_rng`).
extern double map_px_per_nm;
