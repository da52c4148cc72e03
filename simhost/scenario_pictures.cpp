// The picture commands of scenario scripts: saved and golden pictures, pixels, elements and
// the strings the gauges drew.
#include <cmath>
#include <filesystem>
#include <sstream>

#include "gauge_picture.h"
#include "golden.h"
#include "png.h"
#include "scenario.h"
#include "scenario_words.h"
#include "text_fit.h"

namespace simhost {

using scenario::Hex;
using scenario::ParseNumber;

namespace {

std::string DescribeString(const gfx::DrawnString& s) {
    std::ostringstream out;
    out << "\"" << s.text << "\" at " << s.device_x << "," << s.device_y << " " << Hex(s.colour)
        << " " << s.family << " " << s.size << " (" << s.device_em << " px)";
    if (s.has_ink) {
        out << ", ink " << s.ink_left << "," << s.ink_top << " to " << s.ink_right << ","
            << s.ink_bottom << " of " << s.surface_width << " x " << s.surface_height;
    }
    if (s.clip_left > 0 || s.clip_top > 0 || s.clip_right < s.surface_width ||
        s.clip_bottom < s.surface_height) {
        out << ", clip " << s.clip_left << "," << s.clip_top << " to " << s.clip_right << ","
            << s.clip_bottom;
    }
    return out.str();
}

// Red, green and blue of two 0xAARRGGBB colours each within a tolerance. Alpha is not compared:
// the host's bitmap (a DIB section on Windows) has none that means anything.
bool ColoursMatch(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF),
                  cb = static_cast<int>((b >> shift) & 0xFF);
        if (ca - cb > tolerance || cb - ca > tolerance) return false;
    }
    return true;
}

bool SaveWholeGaugePng(Panel& panel, size_t instance, const std::string& path) {
    GaugePicture picture;
    return ComposeGaugePicture(panel, instance, &picture) &&
           WritePng(path, picture.pixels.data(), picture.width, picture.height, picture.width);
}

// A picture command's status: where the picture went, or why it was not written (a gauge not
// placed or not drawn, a missing folder), so that a failure never reads "saved".
std::string PictureStatus(const std::string& what, const std::string& file, bool saved, long index,
                          bool drawn, const std::string& path) {
    if (saved) return what + " saved as " + file;
    std::string why = "writing it failed";
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (index < 0) {
        why = "no such gauge is placed";
    } else if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        why = "the folder " + folder.string() + " does not exist";
    } else if (!drawn) {
        why = "the gauge has drawn nothing";
    }
    return what + " not saved as " + file + ": " + why;
}

}  // namespace

const std::vector<ScenarioRunner::Command>& ScenarioRunner::PictureCommands() {
    static const std::vector<Command> kCommands = {
        {"save-png", "save-png GAUGE FILE", 2, 2, &ScenarioRunner::RunSavePng},
        {"expect-png", "expect-png GAUGE FILE [TOL]", 2, 3, &ScenarioRunner::RunExpectPng},
        {"save-gauge-png", "save-gauge-png GAUGE FILE", 2, 2, &ScenarioRunner::RunSaveGaugePng},
        {"expect-gauge-png", "expect-gauge-png GAUGE FILE [TOL]", 2, 3,
         &ScenarioRunner::RunExpectGaugePng},
        {"check-text-fit", "check-text-fit [GAUGE]", 0, 1, &ScenarioRunner::RunCheckTextFit},
        {"expect-element", "expect-element GAUGE N shown|hidden", 3, 3,
         &ScenarioRunner::RunExpectElement},
        {"print-elements", "print-elements GAUGE", 1, 1, &ScenarioRunner::RunPrintElements},
        {"expect-text", "expect-text GAUGE TEXT X Y [COLOUR]", 4, 5,
         &ScenarioRunner::RunExpectText},
        {"expect-no-text", "expect-no-text GAUGE TEXT [X Y]", 2, 4, &ScenarioRunner::RunExpectText},
        {"print-text", "print-text GAUGE", 1, 1, &ScenarioRunner::RunExpectText},
        {"expect-pixel", "expect-pixel GAUGE X Y COLOUR [TOL]", 4, 5,
         &ScenarioRunner::RunExpectPixel},
        {"expect-gauge-pixel", "expect-gauge-pixel GAUGE X Y COLOUR [TOL]", 4, 5,
         &ScenarioRunner::RunExpectGaugePixel},
        {"resource-size", "resource-size ID W H", 3, 3, &ScenarioRunner::RunResourceSize},
    };
    return kCommands;
}

bool ScenarioRunner::RunSavePng(const Words& w) {
    // save-png GAUGE FILE: the picture of the gauge's drawn element; FILE relative to the
    // folder simhost started in.
    const long index = panel_.FindIndex(w[1]);
    Surface* surface = index >= 0 ? panel_.surfaces.Find(static_cast<size_t>(index)) : nullptr;
    const std::string path =
        w[2][0] == '/' || start_folder_.empty() ? w[2] : start_folder_ + "/" + w[2];
    if (check_text_fit && index >= 0) CheckTextFit(static_cast<size_t>(index), w[2]);
    const bool saved = surface && SaveSurfacePng(*surface, path);
    Check(saved, PictureStatus("picture of " + w[1], w[2], saved, index, surface, path));
    return true;
}

bool ScenarioRunner::RunExpectPng(const Words& w) {
    const std::string& cmd = w[0];
    // expect-png GAUGE FILE [TOLERANCE]: the gauge's drawn element against a golden picture,
    // FILE relative to the script's folder (simhost/golden.h); a picture that differs is
    // written, with its differences, below the folder simhost started in.
    double tolerance = kGoldenTolerance;
    if ((w.size() > 3 && !Number(w, 3, &tolerance))) return false;
    if (!GoldenCheckable()) {
        NotCheckable(cmd + " (golden pictures are drawn by Cairo)");
        return true;
    }
    const long index = panel_.FindIndex(w[1]);
    Surface* surface = index >= 0 ? panel_.surfaces.Find(static_cast<size_t>(index)) : nullptr;
    if (!surface) {
        Check(false, "expect-png: " + w[1] + " has drawn no element");
        return false;
    }
    SyncPixels(*surface);
    const std::string golden = w[2][0] == '/' ? w[2] : base_folder_ + "/" + w[2];
    std::string message;
    const bool same =
        CompareGolden(surface->pixels, surface->width, surface->height, surface->stride, golden,
                      start_folder_, static_cast<int>(tolerance), &message);
    Check(same, w[1] + ": " + message);
    return true;
}

bool ScenarioRunner::RunSaveGaugePng(const Words& w) {
    // save-gauge-png GAUGE FILE: the whole gauge, its visible images with its drawn surfaces
    // over them (simhost/gauge_picture.h); FILE relative to the folder simhost started in.
    const long index = panel_.FindIndex(w[1]);
    const std::string path =
        w[2][0] == '/' || start_folder_.empty() ? w[2] : start_folder_ + "/" + w[2];
    GaugePicture picture;
    const bool composed =
        index >= 0 && ComposeGaugePicture(panel_, static_cast<size_t>(index), &picture);
    const bool saved = composed && WritePng(path, picture.pixels.data(), picture.width,
                                            picture.height, picture.width);
    Check(saved, PictureStatus("picture of the whole " + w[1], w[2], saved, index, composed, path));
    if (check_text_fit && index >= 0) CheckTextFit(static_cast<size_t>(index), w[2]);
    return true;
}

bool ScenarioRunner::RunExpectGaugePng(const Words& w) {
    // expect-gauge-png GAUGE FILE [TOLERANCE]: the whole gauge, as save-gauge-png composes it,
    // against a golden picture, as expect-png compares a drawn element.
    double tolerance = kGoldenTolerance;
    if ((w.size() > 3 && !Number(w, 3, &tolerance))) return false;
    if (!GoldenCheckable()) {
        NotCheckable(w[0] + " (golden pictures are drawn by Cairo)");
        return true;
    }
    const long index = panel_.FindIndex(w[1]);
    GaugePicture picture;
    if (index < 0 || !ComposeGaugePicture(panel_, static_cast<size_t>(index), &picture)) {
        Check(false, "expect-gauge-png: " + w[1] + " is not placed or has no images");
        return false;
    }
    const std::string golden = w[2][0] == '/' ? w[2] : base_folder_ + "/" + w[2];
    std::string message;
    const bool same =
        CompareGolden(picture.pixels.data(), picture.width, picture.height, picture.width, golden,
                      start_folder_, static_cast<int>(tolerance), &message);
    Check(same, w[1] + ": " + message);
    return true;
}

bool ScenarioRunner::SaveShownPng(size_t instance, Surface& surface, const std::string& path) {
    if (!panel_.surfaces.SeesThrough(instance)) return SaveSurfacePng(surface, path);
    return SaveWholeGaugePng(panel_, instance, path);
}

bool ScenarioRunner::RunCheckTextFit(const Words& w) {
    // check-text-fit [GAUGE]: the gauge's texts (every placed gauge that has drawn) stay in
    // their elements and boxes (simhost/text_fit.h)
    EnsureStarted();
    if (w.size() > 1) {
        const long index = panel_.FindIndex(w[1]);
        if (index < 0) {
            Check(false, "check-text-fit: " + w[1] + " is placed");
            return false;
        }
        CheckTextFit(static_cast<size_t>(index), location_);
    } else {
        for (size_t i = 0; i < panel_.instances().size(); ++i) {
            if (!panel_.text_recorded() || panel_.DrawCount(i) > 0) CheckTextFit(i, location_);
        }
    }
    return true;
}

bool ScenarioRunner::RunExpectElement(const Words& w) {
    double a = 0;
    // expect-element GAUGE N shown|hidden: the gauge's n-th element as the module's element
    // helpers count them (0 the first, each step its first child)
    if (!Number(w, 2, &a)) return false;
    if (w[3] != "shown" && w[3] != "hidden") return BadArguments(w[0]);
    EnsureStarted();
    GaugeInstance* instance = panel_.Find(w[1]);
    ElementHeader* element = instance ? NthElement(instance->header, static_cast<int>(a)) : nullptr;
    if (!element) {
        Check(false, "element " + w[2] + " of " + w[1]);
        return false;
    }
    const bool shown = (element->image_flags & kImageHidden) == 0;
    Check(shown == (w[3] == "shown"), w[1] + " element " + w[2] + " " + w[3]);
    return true;
}

bool ScenarioRunner::RunPrintElements(const Words& w) {
    // print-elements GAUGE: every element of the gauge's chain, as expect-element counts
    // them, with its kind, image and whether it shows
    EnsureStarted();
    GaugeInstance* instance = panel_.Find(w[1]);
    if (!instance) {
        Check(false, "gauge " + w[1] + " placed");
        return false;
    }
    std::string shown;
    int count = 0;
    for (ElementHeader* element = NthElement(instance->header, 0); element && count < 4096;
         element = element->next_element ? element->next_element[0] : nullptr, ++count) {
        out_ << "  " << w[1] << " element " << count << " kind " << element->kind << " image "
             << element->resource_id << " at " << element->position.x << "," << element->position.y
             << ((element->image_flags & kImageHidden) ? " hidden" : " shown") << "\n";
        if ((element->image_flags & kImageHidden) == 0) {
            // Appended in two steps: gcc 12 at -O3 (the Windows build) takes the temporary of
            // " " + to_string() for an overlapping copy and fails the build under -Werror.
            shown += ' ';
            shown += std::to_string(count);
        }
    }
    out_ << "  " << w[1] << " shown:" << shown << "\n";
    return true;
}

bool ScenarioRunner::RunExpectText(const Words& w) {
    const std::string& cmd = w[0];
    double a = 0;
    double b = 0;
    // expect-text GAUGE TEXT X Y [COLOUR]: a string drawn in the gauge's last drawn frame at
    // device pixel (X, Y) within 1 pixel (X or Y "*": anywhere across or down, for a text
    // that moves with the picture); expect-no-text GAUGE TEXT [X Y]: no such string at all, or
    // none at that place (a row that must stay empty while the same text shows on another)
    double colour = 0;
    const bool with_colour = cmd == "expect-text" && w.size() > 5;
    const bool placed = cmd == "expect-text" || w.size() > 3;
    if (cmd == "expect-no-text" && w.size() == 4) return BadArguments(cmd);
    const bool any_x = placed && w[3] == "*";
    const bool any_y = placed && w[4] == "*";
    if (placed && ((!any_x && !Number(w, 3, &a)) || (!any_y && !Number(w, 4, &b)))) return false;
    if (with_colour && !Number(w, 5, &colour)) return false;
    if (!panel_.text_recorded()) {
        NotCheckable(cmd + " (this module records no drawn strings)");
        return true;
    }
    static const std::vector<gfx::DrawnString> kNothing;
    const std::vector<gfx::DrawnString>* drawn = panel_.DrawnText(w[1]);
    if (!drawn) drawn = &kNothing;
    if (cmd == "print-text") {
        out_ << "  " << w[1] << " drew " << drawn->size() << " strings\n";
        for (const auto& s : *drawn) out_ << "    " << DescribeString(s) << "\n";
        return true;
    }
    bool found = false;
    std::string near;
    for (const auto& s : *drawn) {
        if (w[2] != s.text) continue;
        const bool at = (any_x || std::fabs(s.device_x - a) <= 1.0) &&
                        (any_y || std::fabs(s.device_y - b) <= 1.0);
        if (cmd == "expect-no-text") {
            if (placed && !at) continue;
            found = true;
            near += "\n       drawn " + DescribeString(s);
            continue;
        }
        if (at && (!with_colour || s.colour == static_cast<uint32_t>(colour))) {
            found = true;
        } else {
            near += "\n       drawn " + DescribeString(s);
        }
    }
    if (cmd == "expect-no-text") {
        Check(!found, w[1] + " shows no \"" + w[2] + "\"" +
                          (placed ? " at " + w[3] + "," + w[4] : "") + near);
    } else {
        Check(found, w[1] + " shows \"" + w[2] + "\" at " + w[3] + "," + w[4] +
                         (with_colour ? " in " + w[5] : "") +
                         (near.empty() ? " (not drawn)" : near));
    }
    return true;
}

bool ScenarioRunner::RunExpectPixel(const Words& w) {
    // expect-pixel GAUGE X Y COLOUR [TOLERANCE]: a pixel of the gauge's drawn element
    double x = 0, y = 0, colour = 0, tolerance = 0;
    if (!Number(w, 2, &x) || !Number(w, 3, &y) || !Number(w, 4, &colour)) return false;
    if (w.size() > 5 && !Number(w, 5, &tolerance)) return false;
    const long index = panel_.FindIndex(w[1]);
    Surface* surface = index >= 0 ? panel_.surfaces.Find(static_cast<size_t>(index)) : nullptr;
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    if (!surface || px < 0 || py < 0 || px >= surface->width || py >= surface->height) {
        Check(false, "pixel " + w[2] + "," + w[3] + " of " + w[1] + "'s drawn element");
        return false;
    }
    SyncPixels(*surface);
    const uint32_t got = surface->pixels[py * surface->stride + px];
    Check(ColoursMatch(got, static_cast<uint32_t>(colour), static_cast<int>(tolerance)),
          "pixel " + w[2] + "," + w[3] + " of " + w[1] + " is " + w[4] + " (got " + Hex(got) + ")");
    return true;
}

bool ScenarioRunner::RunExpectGaugePixel(const Words& w) {
    // expect-gauge-pixel GAUGE X Y COLOUR [TOLERANCE]: a pixel of the whole gauge, composed
    // as save-gauge-png composes it (images, needles, sliders and drawn surfaces)
    double x = 0, y = 0, colour = 0, tolerance = 0;
    if (!Number(w, 2, &x) || !Number(w, 3, &y) || !Number(w, 4, &colour)) return false;
    if (w.size() > 5 && !Number(w, 5, &tolerance)) return false;
    EnsureStarted();
    const long index = panel_.FindIndex(w[1]);
    GaugePicture picture;
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    if (index < 0 || !ComposeGaugePicture(panel_, static_cast<size_t>(index), &picture) || px < 0 ||
        py < 0 || px >= picture.width || py >= picture.height) {
        Check(false, "pixel " + w[2] + "," + w[3] + " of the whole " + w[1]);
        return false;
    }
    const uint32_t got = picture.pixels[static_cast<size_t>(py) * picture.width + px];
    Check(ColoursMatch(got, static_cast<uint32_t>(colour), static_cast<int>(tolerance)),
          "pixel " + w[2] + "," + w[3] + " of the whole " + w[1] + " is " + w[4] + " (got " +
              Hex(got) + ")");
    return true;
}

bool ScenarioRunner::RunResourceSize(const Words& w) {
    double a = 0;
    double b = 0;
    // resource-size ID W H: the size of a drawn element's bitmap, in place of the image's
    double h = 0;
    if (!Number(w, 1, &a) || !Number(w, 2, &b) || !Number(w, 3, &h)) return false;
    panel_.surfaces.SetResourceSize(static_cast<uint32_t>(a), static_cast<int>(b),
                                    static_cast<int>(h));
    return true;
}

}  // namespace simhost
