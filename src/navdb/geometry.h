// Great-circle navigation on a sphere where one nautical mile is one minute of arc, heading
// differences and turn sides, screen positions of map symbols and degrees-minutes-seconds texts.
//
// Positions are decimal degrees, north and east positive; courses and headings are degrees (true or
// magnetic is the caller's affair); distances are nautical miles.
#pragma once

#include <cstddef>

// 10800 / pi: one nautical mile is one minute of arc.
constexpr double kEarthRadiusNm = 3437.7467707849396;
constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;

// Scratch outputs for a result of CalcDistCourse that the caller does not keep. They carry nothing
// from one call to the next.
extern double course_scratch;
extern double distance_scratch;
extern double tmp_dist;

// x - floor(x / y) * y: for a positive y the result lies in [0, y).
double ModFloor(double x, double y);

// Great-circle distance (nm) and initial true course from position 1 to position 2. Both outputs
// are always written. A course below 1 degree (whole-degree part 0) is reported as exactly 360.0,
// so courses lie in 1..360. Equal positions give course 360.0 and distance 0 or the arc cosine's
// residue of one rounding step (at most 7.3e-5 nm, 14 cm).
void CalcDistCourse(double lat1, double lon1, double lat2, double lon2, double& distance,
                    double& course);

// CalcDistCourse from one position to many: the position's own terms are worked out once, and
// each result is the one CalcDistCourse gives.
class DistCourseFrom {
public:
    DistCourseFrom(double lat, double lon);
    void To(double lat2, double lon2, double& distance, double& course) const;

private:
    double lon_, sin_phi_, cos_phi_;
};

// The distance of CalcDistCourse alone (the same value), for walks that need no course.
double CalcDistance(double lat1, double lon1, double lat2, double lon2);

// The position reached from (lat, lon) along a course for a distance (nm); the longitude lies in
// [-180, 180). A course of 360 is the same as 0. At a pole the course counts from the meridian of
// the start longitude.
void CalcPointAtCourseDist(double lat, double lon, double course, double distance, double& out_lat,
                           double& out_lon);

// Where the great circle leaving position 1 on course1 crosses the one leaving position 2 on
// course2, ahead of both. Returns 0 and writes the crossing (longitude in (-180, 180]), or -99 when
// the courses do not meet ahead of both (parallel, along one great circle, diverging, equal
// positions), leaving the outputs as they were.
int IntersectRadials(double lat1, double lon1, double course1, double lat2, double lon2,
                     double course2, double& out_lat, double& out_lon);

// The smaller angle between two headings, truncated to whole degrees (0..180).
int HeadingDiff(double a, double b);

// 1 when b lies more than 0 and at most 180 degrees clockwise of a, otherwise 2 (equal headings 2).
int TurnDirection(double a, double b);

// Side 2 when b lies 0 to 180 degrees clockwise of a (equal headings included), otherwise side 1;
// angle is the smaller difference truncated to whole degrees. Returns the side.
int TurnDirectionAngle(double a, double b, int& side, int& angle);

// Display position of an object at bearing b and distance d (display units) from the centre
// (x0, y0) of a display whose up direction is heading a; screen y grows downwards.
void RelBearingToScreen(double a, double b, double x0, double y0, double d, double& x, double& y);
void RelBearingToScreenInt(double a, double b, int x0, int y0, double d, int& x, int& y);

// Degrees-minutes-seconds texts such as "N45:30:00", "E05:30:00" and "W73:30:00" (degrees get one
// leading zero at most); lon_west is the longitude with WEST positive. Mode 1: degrees; any other
// mode: radians. Each text is cut to its buffer's size.
void FormatLatLon(double lat, double lon_west, char* lat_text, size_t lat_size, char* lon_text,
                  size_t lon_size, int mode);

template <size_t N, size_t M>
void FormatLatLon(double lat, double lon_west, char (&lat_text)[N], char (&lon_text)[M], int mode) {
    FormatLatLon(lat, lon_west, lat_text, N, lon_text, M, mode);
}

// A coordinate as every position line shows it: whole degrees and decimal minutes rounded as one
// figure, so 59.96' at one place is the next degree's 00.0' and 41.9999' is 42.0'.
struct DegreesMinutes {
    char hemisphere;  // 'N'/'S' or 'E'/'W'; a value that rounds to zero reads 'N' or 'W'
    int degrees;      // at most 999 (a larger value is shown as 999)
    int minutes;      // 0-59
    int fraction;     // the minutes' decimal places as a whole number, below 10^places
};

// Latitude (north positive) or longitude (EAST positive), degrees; places 0-3.
DegreesMinutes LatitudeMinutes(double lat, int places);
DegreesMinutes LongitudeMinutes(double lon, int places);
