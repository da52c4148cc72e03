// The simulated aircraft's scenario commands: the aircraft itself, saved flights and the
// instrument approach.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "scenario.h"
#include "scenario_words.h"

namespace simhost {

using scenario::Hex;
using scenario::ParseNumber;

namespace {

// Great-circle distance in NM on the sphere the module's geometry uses.
double DistanceNm(double lat1, double lon1, double lat2, double lon2) {
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    constexpr double kEarthNm = 3437.7467707849396;
    const double dlat = (lat2 - lat1) * kRad, dlon = (lon2 - lon1) * kRad;
    const double h =
        std::sin(dlat / 2) * std::sin(dlat / 2) +
        std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dlon / 2) * std::sin(dlon / 2);
    return 2.0 * kEarthNm * std::asin(std::min(1.0, std::sqrt(h)));
}

}  // namespace

const std::vector<ScenarioRunner::Command>& ScenarioRunner::AircraftCommands() {
    static const std::vector<Command> kCommands = {
        {"expect-near", "expect-near LAT LON NM", 3, 3, &ScenarioRunner::RunExpectNear},
        {"flight-save", "flight-save NAME", 1, 1, &ScenarioRunner::RunFlightSave},
        {"flight-load", "flight-load NAME", 1, 1, &ScenarioRunner::RunFlightSave},
        {"aircraft", "aircraft LAT LON ALT HDG IAS", 5, 5, &ScenarioRunner::RunAircraftCommand},
        {"aircraft-set", "aircraft-set NAME VALUE", 2, 2, &ScenarioRunner::RunAircraftCommand},
        {"wind", "wind DIR KT", 2, 2, &ScenarioRunner::RunAircraftCommand},
        {"expect-aircraft", "expect-aircraft NAME VALUE [TOL]", 2, 3,
         &ScenarioRunner::RunAircraftCommand},
        {"print-aircraft", "print-aircraft", 0, 0, &ScenarioRunner::RunAircraftCommand},
        {"ils-runway", "ils-runway LAT LON ELEV HDG LENGTH GS IDENT FREQ", 8, 8,
         &ScenarioRunner::RunIlsRunway},
        {"expect-approach", "expect-approach NAME VALUE [TOL]", 2, 3,
         &ScenarioRunner::RunExpectApproach},
    };
    return kCommands;
}

bool ScenarioRunner::RunExpectNear(const Words& w) {
    double a = 0;
    double b = 0;
    // expect-near LAT LON NM: the aircraft within NM of a place (a fix the route passes).
    double nm = 0;
    if (!Number(w, 1, &a) || !Number(w, 2, &b) || !Number(w, 3, &nm)) return false;
    if (!aircraft_->enabled()) {
        Check(false, "expect-near: no aircraft");
        return false;
    }
    const double d = DistanceNm(aircraft_->lat, aircraft_->lon, a, b);
    Check(d <= nm, "aircraft within " + w[3] + " NM of " + w[1] + " " + w[2] + " (got " +
                       std::to_string(d) + ")");
    return true;
}

bool ScenarioRunner::RunFlightSave(const Words& w) {
    const std::string& cmd = w[0];
    // flight-save NAME: the simulator saves its flight (the aircraft as it flies) and tells
    // the module by its flight-save key event; flight-load NAME puts the aircraft back as
    // saved, as the simulator does when the pilot loads that flight again
    if (!aircraft_->enabled()) {
        Check(false, cmd + " needs the aircraft");
        return false;
    }
    if (cmd == "flight-save") {
        saved_flights_[w[1]] = aircraft_->SaveFlight();
        EnsureStarted();
        host_.SendKeyEvent(kKeyFlightSave, 0);
    } else {
        const auto saved = saved_flights_.find(w[1]);
        Check(saved != saved_flights_.end(), "a flight saved as " + w[1]);
        // The approach the aircraft was flying ends with the flight it belonged to.
        approach_.reset();
        if (saved != saved_flights_.end()) aircraft_->LoadFlight(saved->second);
    }
    return true;
}

bool ScenarioRunner::RunAircraftCommand(const Words& w) {
    const std::string& cmd = w[0];
    bool ok = false;
    std::string what;
    aircraft_->Command(w, &ok, &what);
    if (cmd == "expect-aircraft") {
        Check(ok, what);
    } else if (cmd == "print-aircraft" && ok) {
        out_ << "  " << what << "\n";
    } else if (!ok) {
        out_ << "  " << location_ << ": " << what << "\n";
        ++failed_;
    }
    return ok;
}

bool ScenarioRunner::RunIlsRunway(const Words& w) {
    // ils-runway LAT LON ELEV HDG LENGTH GS IDENT FREQ: a runway's instrument landing
    // system that the aircraft flies once the module's approach hold captures it
    std::vector<double> n(9, 0.0);
    for (size_t i : {1, 2, 3, 4, 5, 6, 8}) {
        if (!Number(w, i, &n[i])) return false;
    }
    if (!aircraft_ || !aircraft_->enabled()) {
        Check(false, "ils-runway needs the aircraft flying (an aircraft line first)");
        return false;
    }
    if (approach_) {
        Check(false, "one ils-runway a run");
        return false;
    }
    IlsRunway runway;
    runway.threshold_lat = n[1];
    runway.threshold_lon = n[2];
    runway.elevation = n[3];
    runway.heading_true = n[4];
    runway.length = n[5];
    runway.glideslope = n[6];
    runway.ils_ident = w[7];
    runway.ils_frequency = n[8];
    approach_ = std::make_unique<IlsApproach>(host_, panel_, *aircraft_, runway);
    approach_->Listen();
    return true;
}

bool ScenarioRunner::RunExpectApproach(const Words& w) {
    // expect-approach NAME VALUE [TOL]
    double value = 0, tolerance = 1e-9, got = 0;
    if (!Number(w, 2, &value) || (w.size() > 3 && !Number(w, 3, &tolerance))) {
        return false;
    }
    if (!approach_ || !approach_->Get(w[1], &got)) {
        Check(false, "expect-approach: no ils-runway, or no quantity named " + w[1]);
        return false;
    }
    std::ostringstream s;
    s << "approach " << w[1] << " = " << w[2] << " (got " << got << ")";
    Check(std::fabs(got - value) <= tolerance, s.str());
    return true;
}

}  // namespace simhost
