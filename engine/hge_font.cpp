// hgeFont: reads the font file and its atlases, measures and draws aligned, multi-line text.
#include "engine/hge_font.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "engine/engine_log.h"
#include "engine/hge.h"
#include "engine/text_lines.h"

namespace {

struct FontFile {
    float height = 0;
    struct Entry {
        int code;
        float x, y, w, h, pre, post;
    };
    struct Section {
        int pixels = 0;  // 0 for the design size
        std::string texture;
        float tracking = 0;
        std::vector<Entry> glyphs;
    };
    std::vector<Section> sections{1};  // the design size first
};

// The rest of the line after its key, blanks before it dropped: a name that may hold blanks.
std::string_view RestOfLine(std::string_view line, std::size_t keyLength) {
    std::string_view rest = line.substr(keyLength);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    return rest;
}

// False for anything that is not a complete, well-formed font file.
bool ParseFont(const char* data, std::size_t size, FontFile* font) {
    std::vector<std::string_view> lines;
    if (!hgeSplitLines(data, size, &lines) || lines.empty() || lines[0] != "kosmarfont 1") {
        return false;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string_view> words = hgeSplitWords(lines[i]);
        if (words.empty())
            continue;
        std::string_view key = words[0];
        FontFile::Section& section = font->sections.back();
        if (key == "texture") {
            std::string_view rest = RestOfLine(lines[i], 7);
            if (rest.empty() || font->sections.size() != 1)
                return false;
            section.texture = std::string(rest);
        } else if (key == "height") {
            if (words.size() != 2 || !hgeParseFloat(words[1], &font->height))
                return false;
        } else if (key == "tracking") {
            if (words.size() != 2 || !hgeParseFloat(words[1], &section.tracking))
                return false;
        } else if (key == "size") {
            // "size PIXELS FILE": the glyphs that follow are those of an atlas drawn for lines of
            // that many screen pixels.
            FontFile::Section next;
            if (words.size() < 3 || !hgeParseInt(words[1], &next.pixels) || next.pixels < 1 ||
                next.pixels > 1024)
                return false;
            std::string_view rest = RestOfLine(lines[i], 4);
            rest = RestOfLine(rest, words[1].size());
            next.texture = std::string(rest);
            font->sections.push_back(std::move(next));
        } else if (key == "glyph") {
            FontFile::Entry e{};
            if (words.size() != 8 || !hgeParseInt(words[1], &e.code) || e.code < 1 ||
                e.code > 255 || !hgeParseFloat(words[2], &e.x) || !hgeParseFloat(words[3], &e.y) ||
                !hgeParseFloat(words[4], &e.w) || !hgeParseFloat(words[5], &e.h) ||
                !hgeParseFloat(words[6], &e.pre) || !hgeParseFloat(words[7], &e.post) || e.x < 0 ||
                e.y < 0 || e.w < 0 || e.h < 0) {
                return false;
            }
            section.glyphs.push_back(e);
        } else {
            return false;
        }
    }
    return !font->sections[0].texture.empty() && font->height > 0;
}

// A small fraction of a screen pixel, far below what a sampler can see.
constexpr float kNudge = 1.0f / 64.0f;

// A screen pixel from a position on it, robust to the float error of a scale applied and undone.
int WholePixel(float screen) {
    return int(std::floor(screen + 1.0f / 1024.0f));
}

}  // namespace

hgeFont::hgeFont(const char* filename)
    : hge_(hgeCreate(HGE_VERSION)), fileName_(filename != nullptr ? filename : "") {
    if (hge_ == nullptr || fileName_.empty())
        return;
    std::size_t size = 0;
    void* data = hge_->Resource_Load(fileName_.c_str(), &size);
    if (data == nullptr)
        return;
    FontFile file;
    bool ok = false;
    try {
        ok = ParseFont(static_cast<const char*>(data), size, &file);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    hge_->Resource_Free(data);
    if (!ok)
        return;
    height_ = file.height;
    atlases_.reserve(file.sections.size());
    for (const FontFile::Section& section : file.sections) {
        Atlas atlas;
        atlas.pixels = section.pixels > 0 ? section.pixels : int(std::lround(height_));
        atlas.file = section.texture;
        atlas.tracking = section.tracking;
        for (const FontFile::Entry& e : section.glyphs) {
            atlas.glyphs[e.code] = Glyph{true, e.x, e.y, e.w, e.h, e.pre, e.post};
        }
        atlases_.push_back(std::move(atlas));
    }
    // The others by size; a size given twice, or the design size again, is dropped.
    std::stable_sort(atlases_.begin() + 1, atlases_.end(),
                     [](const Atlas& a, const Atlas& b) { return a.pixels < b.pixels; });
    for (std::size_t i = 1; i < atlases_.size();) {
        if (atlases_[i].pixels == atlases_[0].pixels ||
            (i > 1 && atlases_[i].pixels == atlases_[i - 1].pixels)) {
            atlases_.erase(atlases_.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    loaded_ = Ready(&atlases_[0]);
    if (!loaded_)
        atlases_.clear();
}

hgeFont::~hgeFont() {
    if (hge_ == nullptr)
        return;
    for (const Atlas& atlas : atlases_) {
        if (atlas.texture != 0)
            hge_->Texture_Free(atlas.texture);
    }
    hge_->Release();
}

bool hgeFont::Ready(Atlas* atlas) {
    if (!atlas->tried) {
        atlas->tried = true;
        atlas->texture = hge_->Texture_Load(atlas->file.c_str(), 0, false);
        if (atlas->texture != 0) {
            atlas->textureW = float(std::max(1, hge_->Texture_GetWidth(atlas->texture)));
            atlas->textureH = float(std::max(1, hge_->Texture_GetHeight(atlas->texture)));
        }
    }
    return atlas->texture != 0;
}

const hgeFont::Atlas* hgeFont::AtlasFor(const hgePixelGrid& grid) const {
    if (atlases_.empty())
        return nullptr;
    const float onScreen = height_ * scale_ * grid.scale;
    // At the design scale the design size, whatever its height; else the nearest, the larger
    // of two as near.
    if (std::fabs(scale_ * grid.scale - 1.0f) < 1e-4f)
        return &atlases_[0];
    const Atlas* best = &atlases_[0];
    for (const Atlas& atlas : atlases_) {
        const float off = std::fabs(float(atlas.pixels) - onScreen);
        const float bestOff = std::fabs(float(best->pixels) - onScreen);
        if (off < bestOff - 1e-4f ||
            (std::fabs(off - bestOff) <= 1e-4f && atlas.pixels > best->pixels))
            best = &atlas;
    }
    return best;
}

int hgeFont::AtlasPixelsFor(const hgePixelGrid& grid) const {
    const Atlas* atlas = AtlasFor(grid);
    return atlas != nullptr ? atlas->pixels : 0;
}

float hgeFont::LineWidth(const char* begin, const char* end) const {
    if (atlases_.empty())
        return 0;
    const Atlas& design = atlases_[0];
    float width = 0;
    bool any = false;
    for (const char* p = begin; p < end; ++p) {
        const Glyph& g = design.glyphs[static_cast<unsigned char>(*p)];
        if (!g.present)
            continue;
        width += design.Advance(g);
        any = true;
    }
    // Tracking goes between glyphs, not after the last.
    return any ? (width - design.tracking) * scale_ : 0.0f;
}

float hgeFont::GetStringWidth(const char* text, bool multiline) const {
    if (!loaded_ || text == nullptr)
        return 0;
    float widest = 0;
    const char* line = text;
    while (true) {
        const char* end = std::strchr(line, '\n');
        if (end == nullptr)
            end = line + std::strlen(line);
        widest = std::max(widest, LineWidth(line, end));
        if (*end == 0 || !multiline)
            break;
        line = end + 1;
    }
    return widest;
}

std::string hgeFont::Wrapped(const std::string& text, float maxWidth) const {
    std::string out;
    std::size_t begin = 0;
    while (true) {
        std::size_t end = text.find('\n', begin);
        const std::string_view line =
            std::string_view(text).substr(begin, end == std::string::npos ? end : end - begin);
        // Words join the row while it stays within the width; blanks between words are kept.
        std::string row;
        std::size_t at = 0;
        while (at < line.size()) {
            std::size_t blank = line.find(' ', at);
            const std::string_view word =
                line.substr(at, blank == std::string::npos ? blank : blank - at);
            const std::string joined =
                row.empty() ? std::string(word) : row + " " + std::string(word);
            if (!row.empty() && GetStringWidth(joined.c_str()) > maxWidth) {
                out += row + "\n";
                row = std::string(word);
            } else {
                row = joined;
            }
            if (blank == std::string::npos)
                break;
            at = blank + 1;
        }
        out += row;
        if (end == std::string::npos)
            break;
        out += '\n';
        begin = end + 1;
    }
    return out;
}

void hgeFont::PlaceLine(const Atlas& atlas, const hgePixelGrid& grid, float zoom, float left,
                        const char* begin, const char* end, int line,
                        std::vector<Placed>* placed) const {
    const Atlas& design = atlases_[0];
    const Glyph& blank = atlas.glyphs[' '];
    // A space may give up a third of its width to bring the next word back where the design
    // size has it, never more: words stay apart at every size.
    const float give = blank.present ? std::floor(atlas.Advance(blank) * zoom / 3.0f) : 0.0f;
    const float start = float(WholePixel(grid.x0 + left * grid.scale));
    const float unit = grid.scale * scale_;  // screen pixels of a design unit
    float pen = start;
    float designPen = 0;  // from the line's start, in game units
    bool afterBlank = false, first = true;
    for (const char* p = begin; p < end; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        const Glyph& d = design.glyphs[c];
        if (!d.present)
            continue;  // no glyph in the design size: no space at any size
        const bool isBlank = c == ' ';
        if (!first && afterBlank && !isBlank) {
            const float wanted = start + std::round(designPen * unit);
            pen = std::max(wanted, pen - give);
        }
        const Glyph& g = atlas.glyphs[c];
        if (g.present) {
            placed->push_back(Placed{&g, int(std::lround(pen + g.pre * zoom)), line});
            pen += atlas.Advance(g) * zoom;
        } else {
            pen += design.Advance(d) * unit;  // a glyph this size lacks takes its room
        }
        designPen += design.Advance(d);
        afterBlank = isBlank;
        first = false;
    }
}

std::vector<int> hgeFont::GlyphColumns(const hgePixelGrid& grid, float x, const char* text) const {
    std::vector<int> columns;
    const Atlas* atlas = AtlasFor(grid);
    if (atlas == nullptr || text == nullptr)
        return columns;
    const float onScreen = GetHeight() * grid.scale;
    const float zoom =
        std::fabs(float(atlas->pixels) - onScreen) <= 0.5f ? 1.0f : onScreen / float(atlas->pixels);
    std::vector<Placed> placed;
    PlaceLine(*atlas, grid, zoom, x, text, text + std::strlen(text), 0, &placed);
    for (const Placed& p : placed) columns.push_back(p.x);
    return columns;
}

float hgeFont::LineLeft(float x, int align, const char* begin, const char* end) const {
    const int horizontal = align & hgeAlign::HorizontalMask;
    if (horizontal == hgeAlign::Right)
        return x - LineWidth(begin, end);
    if (horizontal != hgeAlign::Left)
        return x - LineWidth(begin, end) * 0.5f;
    return x;
}

void hgeFont::RenderBacking(const hgePixelGrid& grid, float zoom) {
    if ((backing_ >> 24) == 0)
        return;
    // One box round every line's glyphs, so that a blank line between two paragraphs is
    // backed too.
    int left = 0, right = 0, rows = 0;
    bool any = false;
    for (const Placed& p : placed_) {
        if (p.glyph->w <= 0 || p.glyph->h <= 0)
            continue;
        const int glyphRight = p.x + int(std::ceil(p.glyph->w * zoom));
        left = any ? std::min(left, p.x) : p.x;
        right = any ? std::max(right, glyphRight) : glyphRight;
        rows = std::max(rows, int(std::ceil(p.glyph->h * zoom)));
        any = true;
    }
    if (!any)
        return;
    const float toGame = 1.0f / grid.scale;
    // Nudged into the pixels meant, as the glyphs are.
    const float x1 = (float(left - 1) + kNudge - grid.x0) * toGame;
    const float x2 = (float(right + 1) + 2 * kNudge - grid.x0) * toGame;
    const float y1 = (lineTops_.front() + kNudge - grid.y0) * toGame;
    const float y2 = (lineTops_.back() + float(rows) + 2 * kNudge - grid.y0) * toGame;
    hgeQuad quad;
    quad.texture = 0;
    quad.blend = hgeBlend::AlphaBlend;
    const float corners[4][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    for (int i = 0; i < 4; ++i) {
        quad.v[i].x = corners[i][0];
        quad.v[i].y = corners[i][1];
        quad.v[i].color = backing_;
    }
    hge_->Gfx_RenderQuad(&quad);
}

void hgeFont::Render(float x, float y, int align, const char* text) {
    if (text == nullptr)
        return;
    hgeTextLogEntry entry{fileName_, x, y, align, text, color_};
    entry.width = GetStringWidth(text);
    entry.lineHeight = GetHeight();
    const hgePixelGrid grid = loaded_ ? hge_->Gfx_GetPixelGrid() : hgePixelGrid{};
    if (!loaded_ || !(grid.scale > 0)) {
        hgeLogFontText(hge_, std::move(entry));
        return;
    }
    Atlas* atlas = const_cast<Atlas*>(AtlasFor(grid));
    const float onScreen = GetHeight() * grid.scale;
    if (!Ready(atlas))
        atlas = &atlases_[0];  // drawn scaled, as a missing size cannot be helped
    // Drawn pixel for pixel when the atlas is the line's size on screen; scaled only past the
    // sizes the file has.
    const float zoom =
        std::fabs(float(atlas->pixels) - onScreen) <= 0.5f ? 1.0f : onScreen / float(atlas->pixels);
    int lines = 1;
    for (const char* p = text; *p != 0; ++p) lines += *p == '\n' ? 1 : 0;
    const float lineHeight = GetHeight();
    float top = y;
    if ((align & hgeAlign::VerticalMask) == hgeAlign::Bottom) {
        top -= lineHeight * float(lines);
    } else if ((align & hgeAlign::VerticalMask) == hgeAlign::Middle) {
        top -= lineHeight * float(lines) * 0.5f;
    }
    hgeQuad quad;
    quad.texture = atlas->texture;
    quad.blend = blend_;
    for (hgeQuadVertex& v : quad.v) v.color = color_;
    const float toGame = 1.0f / grid.scale;
    // Every line placed once: the backing lies under all of them, then the glyphs are drawn.
    placed_.clear();
    lineTops_.clear();
    for (const char* line = text;; top += lineHeight) {
        const char* end = std::strchr(line, '\n');
        if (end == nullptr)
            end = line + std::strlen(line);
        PlaceLine(*atlas, grid, zoom, LineLeft(x, align, line, end), line, end,
                  int(lineTops_.size()), &placed_);
        // Each line's top on a whole screen pixel, where its game position falls.
        lineTops_.push_back(float(WholePixel(grid.y0 + top * grid.scale)));
        if (*end == 0)
            break;
        line = end + 1;
    }
    RenderBacking(grid, zoom);
    for (const Placed& p : placed_) {
        const Glyph& g = *p.glyph;
        if (g.w <= 0 || g.h <= 0)
            continue;
        const float rowTop = lineTops_[std::size_t(p.line)];
        // A hair inside the pixel grid's lines: a renderer that truncates the corners it
        // is given (SDL's software one) still lands on the pixel meant.
        const float x1 = (float(p.x) + kNudge - grid.x0) * toGame;
        const float y1 = (rowTop + kNudge - grid.y0) * toGame;
        const float x2 = x1 + (g.w * zoom + kNudge) * toGame;
        const float y2 = y1 + (g.h * zoom + kNudge) * toGame;
        const float u1 = g.x / atlas->textureW, v1 = g.y / atlas->textureH;
        const float u2 = (g.x + g.w) / atlas->textureW, v2 = (g.y + g.h) / atlas->textureH;
        quad.v[0].x = x1, quad.v[0].y = y1, quad.v[0].u = u1, quad.v[0].v = v1;
        quad.v[1].x = x2, quad.v[1].y = y1, quad.v[1].u = u2, quad.v[1].v = v1;
        quad.v[2].x = x2, quad.v[2].y = y2, quad.v[2].u = u2, quad.v[2].v = v2;
        quad.v[3].x = x1, quad.v[3].y = y2, quad.v[3].u = u1, quad.v[3].v = v2;
        hge_->Gfx_RenderQuad(&quad);
        const int right = p.x + int(std::ceil(g.w * zoom)),
                  bottom = int(rowTop) + int(std::ceil(g.h * zoom));
        if (entry.drawnRight <= entry.drawnLeft) {
            entry.drawnLeft = p.x, entry.drawnTop = int(rowTop);
            entry.drawnRight = right, entry.drawnBottom = bottom;
        } else {
            entry.drawnLeft = std::min(entry.drawnLeft, p.x);
            entry.drawnTop = std::min(entry.drawnTop, int(rowTop));
            entry.drawnRight = std::max(entry.drawnRight, right);
            entry.drawnBottom = std::max(entry.drawnBottom, bottom);
        }
    }
    hgeLogFontText(hge_, std::move(entry));
}

void hgeFont::printf(float x, float y, int align, const char* format, ...) {
    if (format == nullptr)
        return;
    char small[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (n < 0)
        return;
    if (std::size_t(n) < sizeof small) {
        Render(x, y, align, small);
        return;
    }
    std::vector<char> big(std::size_t(n) + 1);
    va_start(args, format);
    std::vsnprintf(big.data(), big.size(), format, args);
    va_end(args);
    Render(x, y, align, big.data());
}
