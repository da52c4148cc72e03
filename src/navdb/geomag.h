// The World Magnetic Model (WMM-2005, degree and order 12): its coefficient file compiled in as
// text, the field computed by spherical-harmonic synthesis in single precision, and the
// whole-degree magnetic variation that the procedure loaders turn magnetic courses into true ones
// with.
#pragma once

#include <cstddef>

constexpr size_t kWmmMaxLines = 92;
constexpr size_t kWmmLineSize = 70;  // 69 characters and the terminator
constexpr int kWmmMaxDegree = 12;

// The coefficient file as lines: line 0 the header (epoch, model name, release date), then one
// "n m gnm hnm dgnm dhnm" line per coefficient set, then the end line of nines.
extern char WmmCofLines[kWmmMaxLines][kWmmLineSize];
// Number of lines in WmmCofLines; 0 until LoadWmmCoefficients has run.
extern int wmm_line_count;

// Copies the compiled-in coefficient text into WmmCofLines (92 lines).
void LoadWmmCoefficients();

// Builds the model state from WmmCofLines for spherical harmonics up to *maxdeg (at most 12).
void GeomagInit(int* maxdeg);

// The field at an altitude (km above the WGS-84 ellipsoid), geodetic latitude and longitude
// (degrees, north and east positive) and a time (decimal year): declination (degrees, east
// positive), inclination (degrees, down positive), total intensity (nT) and grid variation
// (degrees; -999 outside the polar regions of 55 degrees of latitude and more). Null outputs are
// skipped.
void GeomagCompute(float alt, float glat, float glon, float time, float* dec, float* dip, float* ti,
                   float* gv);

// Mode 0: GeomagInit(maxdeg); mode 1: GeomagCompute with the other arguments.
void Geomag(int mode, int* maxdeg, float alt, float glat, float glon, float time, float* dec,
            float* dip, float* ti, float* gv);

// The variation in whole degrees, east positive, at a whole-degree position, from the model at its
// epoch (2005.0) and 1 km altitude. Loads the coefficients first when nobody has yet.
int CalcMagVar(int lat, int lon);

// CalcMagVar's rounding of a declination: truncated toward zero, plus 1 when the declination is
// above 0.54 (0.55 gives 1, 3.2 gives 4, -3.2 gives -3).
int MagVarFromDeclination(float declination);
