// The asset generator: draws, renders, writes and synthesises every asset and packs them.
// Usage: assetgen OUTPUT_FOLDER FONT_FOLDER [LOOSE_FOLDER]
// With a loose folder, every file is also written there unencrypted, for looking at the art.
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "data/graphics_def.h"
#include "tools/assetgen/art.h"
#include "tools/assetgen/audio_out.h"
#include "tools/assetgen/face_files.h"
#include "tools/assetgen/fonts.h"
#include "tools/assetgen/icons.h"
#include "tools/assetgen/loudness.h"
#include "tools/assetgen/pack.h"
#include "tools/assetgen/particles.h"
#include "tools/assetgen/review.h"
#include "tools/assetgen/sounds.h"

// Builds one list of jobs from the sound list, the two font specs, the particles and the graphics
// table, runs them on worker threads and sorts the files they return into a graphics pack and a
// sound pack. Each job reports through its own ASSET_RESULT, so one run gathers the faults of all
// jobs and stops before packing if there are any. The packs, contact sheet, listing, icons and
// face list are then written in turn on the main thread, each only if the step before it
// succeeded. Later stages hold pointers into the results, which therefore stay in place until the
// end.
std::string EntryName(const std::string& gameName) {
    std::string s = gameName;
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

namespace {

// Taken in MakePicture only. MakeFont does without it, because each atlas opens a FreeType library
// and face of its own.
std::mutex textLock;  // Cairo's FreeType faces are drawn from one thread at a time

ASSET_RESULT MakePicture(const GRAPHICS_DEF& d, const std::string& fontDir) {
    ASSET_RESULT result;
    std::string file = d.file;
    // Checked before the surface exists, so this early return has nothing to release.
    if (d.width <= 0 || d.height <= 0 || d.width > 2048 || d.height > 2048) {
        result.error = file + ": frame " + std::to_string(d.width) + " x " +
                       std::to_string(d.height) + " of \"" + d.name + "\" is not drawable";
        return result;
    }
    cairo_surface_t* surface = NewSurface(d.width, d.height);
    cairo_t* cr = cairo_create(surface);
    bool drawn;
    {
        // Deferred, so that only pictures drawing text wait for each other; the guard unlocks at
        // the end of this block, before the pixel scan and PNG encoding.
        std::unique_lock<std::mutex> guard(textLock, std::defer_lock);
        std::string name = d.name;
        bool text = name == "title" || name.rfind("menu", 0) == 0 ||
                    file.find("tarnwillow") != std::string::npos;
        if (text) {
            guard.lock();
        }
        // The first drawer that knows the name wins and the later ones are not called, so a name
        // known to two of them goes to the earlier.
        drawn = DrawScenery(name, cr, d.width, d.height, fontDir) ||
                DrawCraft(name, cr, d.width, d.height) || DrawSmall(name, cr, d.width, d.height);
    }
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    // Cairo may still hold pending drawing; the flush must come before the pixels are read
    // directly.
    cairo_surface_flush(surface);
    // A picture with no visible pixel would load fine and show nothing: treat it as a fault.
    bool visible = false;
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < d.height && !visible; y++) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < d.width; x++) {
            // Alpha is the top byte of each pixel. The outer loop ends after the first row that
            // has a visible pixel.
            visible |= (row[x] >> 24) != 0;
        }
    }
    ASSET_FILE png;
    png.name = EntryName(file);
    png.compress = false;
    // The order matters: a name without a drawing also leaves the surface blank, and would be
    // reported as an empty picture if that were tested first.
    if (!drawn) {
        result.error = file + ": no drawing for \"" + d.name + "\"";
    } else if (status != CAIRO_STATUS_SUCCESS) {
        result.error =
            file + ": drawing \"" + d.name + "\" failed: " + cairo_status_to_string(status);
    } else if (!visible) {
        result.error = file + ": the picture of \"" + d.name + "\" is empty";
    } else if (!SurfaceToPng(surface, &png.bytes)) {
        result.error = file + ": cannot encode PNG";
    }
    cairo_surface_destroy(surface);
    if (result.error.empty()) {
        result.files.push_back(std::move(png));
    }
    return result;
}

// Circles and hot spots must sit on the picture they belong to.
std::string CheckRecord(const GRAPHICS_DEF& d) {
    std::string where = std::string(d.file) + " (\"" + d.name + "\"): ";
    // Must precede the loop below, which trusts the count as an index into circles.
    if (d.circleCount < 0 || d.circleCount > GRAPHICS_MAX_CIRCLES) {
        return where + "circle count out of range";
    }
    for (int i = 0; i < d.circleCount; i++) {
        const GRAPHICS_CIRCLE_DEF& c = d.circles[i];
        // Only the centre is tested, edges included: on a frame 64 wide, x = 64 passes and 65
        // fails, while a circle's rim may hang over the edge.
        if (c.radius <= 0 || c.x < 0 || c.y < 0 || c.x > d.width || c.y > d.height) {
            return where + "circle " + std::to_string(i + 1) + " lies off the frame";
        }
    }
    if (d.hotX < 0 || d.hotY < 0 || d.hotX > d.width || d.hotY > d.height) {
        return where + "hot spot off the frame";
    }
    return "";
}

ASSET_RESULT MakeSound(const SOUND_SPEC& spec) {
    ASSET_RESULT result;
    WAVE w = spec.make();
    // The size counts samples of all channels, so 2 * RATE samples are one second of stereo but
    // two seconds of mono.
    double seconds = double(w.size()) / spec.channels / RATE;
    double lo, hi;
    SoundBounds(spec.kind, &lo, &hi);
    float peak = 0;
    for (float s : w) {
        peak = std::max(peak, std::fabs(s));
    }
    char len[64];
    std::snprintf(len, sizeof len, "%.2f s", seconds);
    if (seconds < lo || seconds > hi) {
        result.error = spec.File() + ": length " + len + " outside " + std::to_string(lo) + " to " +
                       std::to_string(hi) + " s";
        return result;
    }
    // 0.05 of full scale is about -26 dBFS. This is tested before mastering, whose gain could lift
    // a nearly silent sound past the limit.
    if (peak < 0.05f) {
        result.error = spec.File() + ": silent";
        return result;
    }
    // Music starts where it is quiet; every sound is mastered to its loudness under its
    // ceiling. Effects may be rounded off by a few decibels to get there.
    if (spec.kind == SOUND_KIND::LOOP) {
        StartLoopNearZero(&w, spec.channels, 0.02);
    }
    const double limit = spec.kind == SOUND_KIND::EFFECT ? 9.0 : 0.0;
    Master(&w, spec.channels, SoundLoudness(spec), SoundPeakCeiling(spec), limit);
    // Comes after mastering, so the end frames stay exactly zero. A loop is left out, since zeroed
    // ends would make a dip at its seam.
    if (spec.kind != SOUND_KIND::LOOP) {
        StartAndEndAtZero(&w, spec.channels);
    }
    ASSET_FILE file;
    file.name = EntryName(spec.File());
    file.sound = true;
    // Measured on the final samples, so the figures include mastering and the zeroed ends.
    file.lufs = IntegratedLoudness(w, spec.channels);
    file.peakDbfs = PeakDbfs(w);
    // The length test keeps size() - 4 from wrapping around on short names. The match is
    // case-sensitive, and any other name is written as WAV.
    bool mp3 = spec.File().size() > 4 && spec.File().substr(spec.File().size() - 4) == ".mp3";
    if (mp3) {
        int kbps = spec.channels == 2 ? 160 : 96;
        file.bytes = EncodeMp3(w, spec.channels, kbps);
        file.compress = false;
        if (file.bytes.empty()) {
            result.error = spec.File() + ": MP3 encoding failed";
            return result;
        }
    } else {
        file.bytes = EncodeWav(w, spec.channels);
    }
    result.files.push_back(std::move(file));
    return result;
}

// Runs every job on a few threads; each job fills its own slot, so the order is fixed.
void RunJobs(const std::vector<std::function<ASSET_RESULT()>>& jobs,
             std::vector<ASSET_RESULT>* results) {
    // Sized before any thread starts: the vector never reallocates while workers write, and
    // distinct slots need no lock.
    results->assign(jobs.size(), {});
    std::atomic<size_t> next{0};
    // hardware_concurrency may return 0 when unknown, which gives 2 threads; 16 cores give 8.
    unsigned count = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < count; t++) {
        threads.emplace_back([&] {
            // The atomic increment hands each index to one thread. Each thread stops on its first
            // index past the end, so 3 jobs on 2 threads leave the counter at 5.
            for (size_t i = next++; i < jobs.size(); i = next++) {
                (*results)[i] = jobs[i]();
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: assetgen OUTPUT_FOLDER FONT_FOLDER [LOOSE_FOLDER]\n");
        return 2;
    }
    auto started = std::chrono::steady_clock::now();
    // Zip time stamps are local times: one zone for every build machine.
    setenv("TZ", "UTC0", 1);
    // Makes the C library take up the new TZ. Both calls stay ahead of RunJobs, as changing the
    // environment is not safe while other threads read it.
    tzset();
    const std::string out = argv[1], fontDir = argv[2];

    std::vector<std::function<ASSET_RESULT()>> jobs;
    // Sounds first: they are the longest jobs, so the pictures fill in around them.
    std::vector<SOUND_SPEC> sounds = SoundList();
    for (const SOUND_SPEC& s : sounds) {
        // Holds a reference into sounds, so that vector must not grow or go away until RunJobs
        // returns.
        jobs.push_back([&s] { return MakeSound(s); });
    }
    // Jobs below this index are sounds, those from it on are graphics; the split into packs relies
    // on it, so a new sound job belongs above this line.
    size_t firstGraphics = jobs.size();
    const FONT_SPEC fonts[2] = {FONT_LARGE, FONT_SMALL};
    for (const FONT_SPEC& f : fonts) {
        jobs.push_back([&f, &fontDir] { return MakeFont(fontDir, f); });
    }
    jobs.push_back([] { return MakeParticles(); });
    std::set<std::string> seen;
    std::vector<std::string> problems;
    // A record with an empty name ends the table. Each record is checked, but a shared file is
    // drawn with the name and frame size of its first record.
    for (const GRAPHICS_DEF* d = GRAPHICS_TABLE; d->name[0]; d++) {
        std::string check = CheckRecord(*d);
        if (!check.empty()) {
            problems.push_back(check);
        }
        if (seen.insert(d->file).second) {  // a file shared by several records is drawn once
            jobs.push_back([d, &fontDir] { return MakePicture(*d, fontDir); });
        }
    }
    std::vector<ASSET_RESULT> results;
    RunJobs(jobs, &results);
    for (const ASSET_RESULT& r : results) {
        if (!r.error.empty()) {
            problems.push_back(r.error);
        }
    }
    if (!problems.empty()) {
        for (const std::string& p : problems) {
            std::fprintf(stderr, "assetgen: error: %s\n", p.c_str());
        }
        std::fprintf(stderr, "assetgen: no pack written; the previous packs are untouched\n");
        return 1;
    }
    std::vector<const ASSET_FILE*> soundFiles, graphicsFiles;
    // Results lie in job order whichever thread finished first, so the entries reach the packs in
    // the same order on every run.
    for (size_t i = 0; i < results.size(); i++) {
        for (const ASSET_FILE& f : results[i].files) {
            (i < firstGraphics ? soundFiles : graphicsFiles).push_back(&f);
        }
    }
    const std::string password = PackPassword();
    const std::string graphicsPack = out + "/Graphics.paq", soundPack = out + "/Sound.paq";
    std::string error = WritePack(graphicsPack, password, graphicsFiles);
    bool fixedSalts = PackSaltsWereOurs();
    if (error.empty()) {
        error = WritePack(soundPack, password, soundFiles);
        fixedSalts = fixedSalts && PackSaltsWereOurs();
    }
    if (error.empty()) {
        error = WriteContactSheet(out + "/assets_sheet.png", fontDir, graphicsFiles);
    }
    if (error.empty()) {
        error = WriteListing(out + "/assets_listing.txt",
                             {{"Graphics.paq", graphicsFiles}, {"Sound.paq", soundFiles}});
    }
    if (error.empty()) {
        error = WriteIcons(out);
    }
    if (error.empty()) {
        // Stays after the font and picture jobs and the contact sheet, which are given the font
        // folder: a face opened later would be missing from the list.
        error = WriteFacesRead(out + "/assets_faces.txt");
    }
    if (!error.empty()) {
        std::fprintf(stderr, "assetgen: error: %s\n", error.c_str());
        return 1;
    }
    if (argc == 4) {
        for (const auto* list : {&graphicsFiles, &soundFiles}) {
            for (const ASSET_FILE* f : *list) {
                // Flattened so that no subfolders are needed: "graphics/ship.png" becomes
                // "graphics_ship.png". The loose folder itself must already exist, and a file that
                // cannot be opened is skipped without changing the exit status.
                std::string flat = f->name;
                std::replace(flat.begin(), flat.end(), '/', '_');
                FILE* loose = std::fopen((std::string(argv[3]) + "/" + flat).c_str(), "wb");
                if (loose) {
                    std::fwrite(f->bytes.data(), 1, f->bytes.size(), loose);
                    std::fclose(loose);
                }
            }
        }
    }
    if (!fixedSalts) {
        std::fprintf(stderr,
                     "assetgen: warning: libzip chose its own salts; the packs' bytes will "
                     "differ between runs although their content does not\n");
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("assetgen: %zu graphics entries, %zu sound entries in %.1f s\n",
                graphicsFiles.size(), soundFiles.size(), seconds);
    return 0;
}
