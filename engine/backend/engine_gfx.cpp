// Drawing and textures: quads batched into SDL_RenderGeometry calls, lines, the headless picture.
#include <SDL_image.h>

#include <cmath>
#include <cstring>

#include <algorithm>

#include "engine/backend/engine_impl.h"
#include "engine/hge_font.h"

namespace {

SDL_BlendMode BlendOf(int blend) {
    return (blend & hgeBlend::AlphaBlend) != 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD;
}

SDL_Color ColorOf(uint32_t argb) {
    return SDL_Color{Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb), Uint8(argb >> 24)};
}

// Quads drawn with one texture and blend mode go to the renderer together; past this many
// vertices the batch is sent anyway.
constexpr std::size_t kMaxBatchVertices = 4 * 4096;

}  // namespace

bool HgeEngine::Gfx_BeginScene(HTARGET target) {
    if (renderer_ == nullptr || target != 0)
        return false;
    inScene_ = true;
    return true;
}

void HgeEngine::Gfx_EndScene() {
    if (renderer_ == nullptr)
        return;
    FlushBatch();
    if (StopRequested() && still_ == nullptr)
        CaptureStill();  // before the volume level goes on top
    DrawCornerNotes(delta_);
    if (!textLogFile_.empty())
        WriteTextLog();
    inScene_ = false;
    if (headless_) {
        SDL_RenderFlush(renderer_);
    } else {
        SDL_RenderPresent(renderer_);
    }
}

void HgeEngine::Gfx_Clear(uint32_t color) {
    if (renderer_ == nullptr)
        return;
    // What was queued before the clear would be hidden by it anyway.
    batchVertices_.clear();
    batchIndices_.clear();
    if (headless_) {
        SDL_SetRenderDrawColor(renderer_, Uint8(color >> 16), Uint8(color >> 8), Uint8(color), 255);
        SDL_RenderClear(renderer_);
        return;
    }
    // The letterbox bars stay black; only the game's picture takes the colour.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Uint8(color >> 16), Uint8(color >> 8), Uint8(color), 255);
    SDL_Rect all{0, 0, width_, height_};
    SDL_RenderFillRect(renderer_, &all);
}

void HgeEngine::Gfx_RenderLine(float x1, float y1, float x2, float y2, uint32_t color, float z) {
    if (headless_)
        lineLog_.push_back({x1, y1, x2, y2, color});
    if (renderer_ == nullptr)
        return;
    // A line is a thin quad through the middles of the pixels it names, its ends included, at
    // least one picture pixel thick: a line one game pixel wide drawn as a line under scaling
    // down falls between the picture's pixel rows and vanishes.
    const float scale = Gfx_GetPixelGrid().scale;
    const float thick = scale < 1 ? 1.0f / scale : 1.0f;
    float dx = x2 - x1, dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0) {
        dx /= length;
        dy /= length;
    } else {
        dx = 1;
        dy = 0;
    }
    const float half = thick * 0.5f;
    // Along the line (a, b) and across it (n): the ends reach half a thickness beyond the points.
    const float ax = x1 + 0.5f - dx * half, ay = y1 + 0.5f - dy * half;
    const float bx = x2 + 0.5f + dx * half, by = y2 + 0.5f + dy * half;
    const float nx = -dy * half, ny = dx * half;
    hgeQuad quad;
    quad.blend = hgeBlend::AlphaBlend;
    const float corners[4][2] = {
        {ax + nx, ay + ny}, {bx + nx, by + ny}, {bx - nx, by - ny}, {ax - nx, ay - ny}};
    for (int i = 0; i < 4; ++i) {
        quad.v[i].x = corners[i][0];
        quad.v[i].y = corners[i][1];
        quad.v[i].color = color;
    }
    QueueQuad(quad);
}

void HgeEngine::Gfx_RenderQuad(const hgeQuad* quad) {
    if (renderer_ == nullptr || quad == nullptr || !drawQuads_)
        return;
    QueueQuad(*quad);
}

hgePixelGrid HgeEngine::Gfx_GetPixelGrid() {
    hgePixelGrid grid;
    int logicalW = 0, logicalH = 0, outputW = 0, outputH = 0;
    if (renderer_ == nullptr)
        return grid;
    SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
    if (logicalW <= 0 || logicalH <= 0 ||
        SDL_GetRendererOutputSize(renderer_, &outputW, &outputH) != 0)
        return grid;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    grid.scale = scaleX > 0 ? scaleX : 1;
    // The letterbox as SDL centres it, in whole output pixels (its viewport, read back, is
    // rounded to game units).
    grid.x0 = float((outputW - int(std::floor(float(logicalW) * grid.scale))) / 2);
    grid.y0 = float((outputH - int(std::floor(float(logicalH) * grid.scale))) / 2);
    return grid;
}

void HgeEngine::QueueQuad(const hgeQuad& q) {
    const hgeQuad* quad = &q;
    SDL_Texture* texture = white_;
    if (quad->texture != 0) {
        texture = TextureOf(quad->texture);
        if (texture == nullptr)
            return;  // freed or never loaded
    }
    int blend = (quad->blend & hgeBlend::AlphaBlend) != 0 ? 1 : 0;
    if (texture != batchTexture_ || blend != batchBlend_ ||
        batchVertices_.size() >= kMaxBatchVertices) {
        FlushBatch();
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
    int base = int(batchVertices_.size());
    const bool flat = quad->texture == 0;
    for (const hgeQuadVertex& v : quad->v) {
        // A flat quad samples the middle of the white texel whatever its coordinates say.
        SDL_FPoint uv = flat ? SDL_FPoint{0.5f, 0.5f} : SDL_FPoint{v.u, v.v};
        batchVertices_.push_back(SDL_Vertex{SDL_FPoint{v.x, v.y}, ColorOf(v.color), uv});
    }
    if (softwareRenderer_ && blend == 0) {
        // SDL's software renderer draws an axis-aligned quad as a rectangle copy, and that copy
        // loses additive blending; a 1/512 pixel nudge keeps it on the triangle path, which
        // blends right and covers the same pixels.
        batchVertices_[std::size_t(base) + 2].position.x += 1.0f / 512.0f;
    }
    for (int i : {0, 1, 2, 0, 2, 3}) batchIndices_.push_back(base + i);
}

void HgeEngine::FlushBatch() {
    if (batchVertices_.empty() || renderer_ == nullptr) {
        batchVertices_.clear();
        batchIndices_.clear();
        return;
    }
    SDL_BlendMode mode = BlendOf(batchBlend_ == 1 ? hgeBlend::AlphaBlend : hgeBlend::Additive);
    if (batchTexture_ != nullptr) {
        SDL_SetTextureBlendMode(batchTexture_, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(), int(batchVertices_.size()),
                       batchIndices_.data(), int(batchIndices_.size()));
    batchVertices_.clear();
    batchIndices_.clear();
}

// ---- textures ---------------------------------------------------------------------------

void HgeEngine::ApplyFilter(SDL_Texture* texture) const {
    SDL_SetTextureScaleMode(texture, textureFilter_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

SDL_Texture* HgeEngine::TextureOf(HTEXTURE handle) const {
    auto it = textures_.find(handle);
    return it == textures_.end() ? nullptr : it->second.texture;
}

HTEXTURE HgeEngine::AddTexture(SDL_Surface* surface) {
    if (surface == nullptr)
        return 0;
    HTEXTURE handle = 0;
    if (renderer_ != nullptr) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (texture != nullptr) {
            ApplyFilter(texture);
            handle = nextTexture_++;
            textures_[handle] = Texture{texture, surface->w, surface->h};
        }
    }
    SDL_FreeSurface(surface);
    return handle;
}

void HgeEngine::AddPictureDecoder() {
    // Loaded here once, on the caller's thread, rather than first by the decoders at once.
    IMG_Init(IMG_INIT_PNG);
    hgePackDecoder decoder;
    decoder.kind = kPictureDecoder;
    // A font's atlases for other window sizes wait until a window of that size asks for one.
    decoder.wants = [](const std::string& entry) {
        return hgeHasExtension(entry, ".png") && !hgeIsSizedFontAtlas(entry);
    };
    decoder.decode = [](const unsigned char* data, std::size_t size) {
        SDL_Surface* surface = nullptr;
        SDL_RWops* rw = SDL_RWFromConstMem(data, int(std::min<std::size_t>(size, INT32_MAX)));
        if (rw != nullptr)
            surface = IMG_LoadTyped_RW(rw, 1, "PNG");
        return hgeDecodedPtr(surface,
                             [](void* s) { SDL_FreeSurface(static_cast<SDL_Surface*>(s)); });
    };
    // A picture can be loaded more than once (records share files); its file is small.
    decoder.keepBytes = true;
    packs_.AddDecoder(decoder);
}

HTEXTURE HgeEngine::Texture_Load(const char* filename, std::size_t size, bool mipmap) {
    if (renderer_ == nullptr || filename == nullptr)
        return 0;
    if (size == 0 && filename[0] != 0 && filename[0] != '/') {
        // Decoded ahead on a pack's worker: only the upload is left.
        hgeDecodedPtr decoded = packs_.TakeDecoded(filename, kPictureDecoder);
        if (decoded)
            return AddTexture(static_cast<SDL_Surface*>(decoded.release()));
    }
    // With a size the name is the file's bytes already in memory.
    const void* data = filename;
    void* loaded = nullptr;
    if (size == 0) {
        loaded = Resource_Load(filename, &size);
        if (loaded == nullptr)
            return 0;
        data = loaded;
    }
    SDL_Surface* surface = nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(std::min<std::size_t>(size, INT32_MAX)));
    if (rw != nullptr)
        surface = IMG_LoadTyped_RW(rw, 1, "PNG");
    Resource_Free(loaded);
    return AddTexture(surface);
}

HTEXTURE HgeEngine::Texture_Create(const uint8_t* rgba, int width, int height) {
    if (renderer_ == nullptr || rgba == nullptr || width <= 0 || height <= 0 || width > 16384 ||
        height > 16384) {
        return 0;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        return 0;
    for (int y = 0; y < height; ++y) {
        std::copy(rgba + std::size_t(y) * width * 4, rgba + std::size_t(y + 1) * width * 4,
                  static_cast<uint8_t*>(surface->pixels) + std::size_t(y) * surface->pitch);
    }
    return AddTexture(surface);
}

void HgeEngine::Texture_Free(HTEXTURE texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end())
        return;
    if (batchTexture_ == it->second.texture)
        FlushBatch();
    if (batchTexture_ == it->second.texture)
        batchTexture_ = nullptr;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

int HgeEngine::Texture_GetWidth(HTEXTURE texture) {
    auto it = textures_.find(texture);
    return it == textures_.end() ? 0 : it->second.width;
}

int HgeEngine::Texture_GetHeight(HTEXTURE texture) {
    auto it = textures_.find(texture);
    return it == textures_.end() ? 0 : it->second.height;
}

// ---- headless picture -------------------------------------------------------------------

uint32_t HgeEngine::PixelAt(int x, int y) {
    if (frame_ == nullptr || x < 0 || y < 0 || x >= frame_->w || y >= frame_->h)
        return 0;
    FlushBatch();
    SDL_RenderFlush(renderer_);
    const uint8_t* row =
        static_cast<const uint8_t*>(frame_->pixels) + std::size_t(y) * frame_->pitch;
    uint32_t pixel;
    std::memcpy(&pixel, row + std::size_t(x) * 4, 4);
    return pixel | 0xFF000000u;
}

bool HgeEngine::SaveFrame(const char* pngPath) {
    if (frame_ == nullptr || pngPath == nullptr)
        return false;
    FlushBatch();
    SDL_RenderFlush(renderer_);
    return IMG_SavePNG(frame_, pngPath) == 0;
}
