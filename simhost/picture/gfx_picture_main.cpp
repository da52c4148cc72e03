// gfx_picture: draws the drawing layer's test picture at the four element sizes, over a
// checkerboard, and the two small pictures; writes them as PNG with the failed calls of each.
//   gfx_picture OUTPUT_FOLDER
#include <cstdio>
#include <string>

#include "platform/gfx.h"
#include "platform/graphics_startup.h"
#include "surfaces.h"
#include "test_picture.h"
#include "tool_usage.h"

namespace {

// Returns false when there is no surface or the PNG cannot be written. Without a surface the
// picture gets no line in statuses; with one, the line is written even if saving fails. The
// surface is destroyed on both the saved and unsaved paths.
bool Draw(const std::string& folder, const std::string& name, int width, int height,
          void (*draw)(void*, int, int), FILE* statuses) {
    simhost::Surface surface;
    if (!simhost::CreateSurface(width, height, &surface)) {
        std::fprintf(stderr, "gfx_picture: no surface of %dx%d\n", width, height);
        return false;
    }
    simhost::FillCheckerboard(surface, simhost::kCheckerEven, simhost::kCheckerOdd,
                              simhost::kCheckerCell);
    // The list of failed calls is shared by the whole run, so it is emptied here to keep an
    // earlier picture's failures off this picture's line.
    gfx::ClearFailedCalls();
    draw(surface.device_context, width, height);
    std::fprintf(statuses, "%s:", name.c_str());
    for (int32_t i = 0; i < gfx::KeptFailedCallCount(); ++i) {
        const gfx::FailedCall* call = gfx::FailedCallAt(i);
        std::fprintf(statuses, " %s=%d", call->call, static_cast<int>(call->status));
    }
    std::fprintf(statuses, "\n");
    const bool saved = simhost::SaveSurfacePngAsDrawn(surface, folder + "/" + name + ".png");
    simhost::DestroySurface(&surface);
    if (!saved) std::fprintf(stderr, "gfx_picture: cannot write %s.png\n", name.c_str());
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* kUsage = "usage: gfx_picture OUTPUT_FOLDER\n";
    if (const auto stop = tool_usage::Check(argc, argv, kUsage)) return *stop;
    if (argc != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string folder = argv[1];
    simhost::UseSimhostFonts();
    const uintptr_t token = platform::StartGraphics();
    if (!token) {
        std::fprintf(stderr, "gfx_picture: the graphics library did not start\n");
        return 1;
    }
    // Binary mode keeps line ends as a bare \n on Windows as well, so lists from two platforms can
    // be compared as text.
    FILE* statuses = std::fopen((folder + "/statuses.txt").c_str(), "wb");
    if (!statuses) {
        std::fprintf(stderr, "gfx_picture: cannot write to %s\n", folder.c_str());
        platform::StopGraphics(token);
        return 1;
    }
    bool ok = true;
    for (const auto& size : picture::kSizes) {
        const std::string name =
            "picture_" + std::to_string(size[0]) + "x" + std::to_string(size[1]);
        // Draw stands to the left of && so that it still runs after an earlier picture has failed.
        ok = Draw(folder, name, size[0], size[1], picture::DrawTestPicture, statuses) && ok;
    }
    ok = Draw(folder, "clear", 64, 24, picture::DrawClearPicture, statuses) && ok;
    ok = Draw(folder, "system_default_text", 292, 217, picture::DrawSystemDefaultTextPicture,
              statuses) &&
         ok;
    // The count goes into the file too, so a leak on one side makes the two status lists differ.
    std::fprintf(statuses, "live objects: %d\n", static_cast<int>(gfx::LiveObjectCount()));
    std::fclose(statuses);
    platform::StopGraphics(token);
    // The condition groups as (ok && count == 0) ? 0 : 1, so a leaked object alone fails the run.
    return ok && gfx::LiveObjectCount() == 0 ? 0 : 1;
}
