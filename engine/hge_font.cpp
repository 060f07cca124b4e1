// hgeFont: reads the font file and its atlas, measures and draws aligned, multi-line text.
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
#include "engine/hge_sprite.h"
#include "engine/text_lines.h"

namespace {

struct FontFile {
    std::string texture;
    float height = 0;
    float tracking = 0;
    struct Entry {
        int code;
        float x, y, w, h, pre, post;
    };
    std::vector<Entry> glyphs;
};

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
        if (key == "texture") {
            // The name is the rest of the line, so it may hold blanks.
            std::string_view rest = lines[i].substr(7);
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) {
                rest.remove_prefix(1);
            }
            if (rest.empty())
                return false;
            font->texture = std::string(rest);
        } else if (key == "height") {
            if (words.size() != 2 || !hgeParseFloat(words[1], &font->height))
                return false;
        } else if (key == "tracking") {
            if (words.size() != 2 || !hgeParseFloat(words[1], &font->tracking))
                return false;
        } else if (key == "glyph") {
            FontFile::Entry e{};
            if (words.size() != 8 || !hgeParseInt(words[1], &e.code) || e.code < 1 ||
                e.code > 255 || !hgeParseFloat(words[2], &e.x) || !hgeParseFloat(words[3], &e.y) ||
                !hgeParseFloat(words[4], &e.w) || !hgeParseFloat(words[5], &e.h) ||
                !hgeParseFloat(words[6], &e.pre) || !hgeParseFloat(words[7], &e.post) || e.x < 0 ||
                e.y < 0 || e.w < 0 || e.h < 0) {
                return false;
            }
            font->glyphs.push_back(e);
        } else {
            return false;
        }
    }
    return !font->texture.empty() && font->height > 0;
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
    texture_ = hge_->Texture_Load(file.texture.c_str(), 0, false);
    if (texture_ == 0)
        return;
    height_ = file.height;
    tracking_ = file.tracking;
    for (const FontFile::Entry& e : file.glyphs) {
        glyphs_[e.code] = Glyph{true, e.x, e.y, e.w, e.h, e.pre, e.post};
    }
    sprite_ = new hgeSprite(texture_, 0, 0, 0, 0);
    loaded_ = true;
}

hgeFont::~hgeFont() {
    delete sprite_;
    if (hge_ == nullptr)
        return;
    if (texture_ != 0)
        hge_->Texture_Free(texture_);
    hge_->Release();
}

float hgeFont::LineWidth(const char* begin, const char* end) const {
    float width = 0;
    bool any = false;
    for (const char* p = begin; p < end; ++p) {
        const Glyph& g = glyphs_[static_cast<unsigned char>(*p)];
        if (!g.present)
            continue;
        width += g.pre + g.w + g.post + tracking_;
        any = true;
    }
    // Tracking goes between glyphs, not after the last.
    return any ? width - tracking_ : 0.0f;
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

void hgeFont::RenderLine(float x, float y, const char* begin, const char* end) {
    float pen = x;
    for (const char* p = begin; p < end; ++p) {
        const Glyph& g = glyphs_[static_cast<unsigned char>(*p)];
        if (!g.present)
            continue;
        if (g.w > 0 && g.h > 0) {
            sprite_->SetTextureRect(g.x, g.y, g.w, g.h);
            sprite_->Render(pen + g.pre, y);
        }
        pen += g.pre + g.w + g.post + tracking_;
    }
}

void hgeFont::Render(float x, float y, int align, const char* text) {
    if (text == nullptr)
        return;
    hgeLogFontText(hge_, hgeTextLogEntry{fileName_, x, y, align, text, color_});
    if (!loaded_)
        return;
    int lines = 1;
    for (const char* p = text; *p != 0; ++p) lines += *p == '\n' ? 1 : 0;
    float top = y;
    if ((align & hgeAlign::VerticalMask) == hgeAlign::Bottom) {
        top -= height_ * float(lines);
    } else if ((align & hgeAlign::VerticalMask) == hgeAlign::Middle) {
        top -= height_ * float(lines) * 0.5f;
    }
    sprite_->SetColor(color_);
    sprite_->SetBlendMode(blend_);
    const char* line = text;
    while (true) {
        const char* end = std::strchr(line, '\n');
        if (end == nullptr)
            end = line + std::strlen(line);
        float left = x;
        int horizontal = align & hgeAlign::HorizontalMask;
        if (horizontal == hgeAlign::Right) {
            left -= LineWidth(line, end);
        } else if (horizontal != hgeAlign::Left) {
            left -= LineWidth(line, end) * 0.5f;
        }
        // Whole pixels keep filtered glyphs sharp.
        RenderLine(std::floor(left), std::floor(top), line, end);
        if (*end == 0)
            break;
        top += height_;
        line = end + 1;
    }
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
