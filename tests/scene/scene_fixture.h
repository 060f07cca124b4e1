// A headless engine with a few tiny solid-colour textures for the scene tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "scene/scene.h"

class SceneFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        hgeUseHeadless(true);
        hge_ = hgeCreate(HGE_VERSION);
        ASSERT_NE(hge_, nullptr);
        ASSERT_TRUE(hge_->System_Initiate());
        scene_ = std::make_unique<QELT>();
    }
    void TearDown() override {
        scene_.reset();  // the sprites go before the engine
        for (HTEXTURE t : textures_) hge_->Texture_Free(t);
        if (hge_ != nullptr) {
            hge_->System_Shutdown();
            hge_->Release();
        }
    }

    // A texture of w x h pixels, each column band of `band` pixels taking the next colour.
    HTEXTURE Texture(int w, int h, std::vector<uint32_t> colors, int band = 0) {
        if (band <= 0)
            band = w;
        std::vector<uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t c = colors[static_cast<std::size_t>(x / band) % colors.size()];
                uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
                p[0] = (c >> 16) & 0xFF;
                p[1] = (c >> 8) & 0xFF;
                p[2] = c & 0xFF;
                p[3] = (c >> 24) & 0xFF;
            }
        HTEXTURE t = hge_->Texture_Create(rgba.data(), w, h);
        textures_.push_back(t);
        return t;
    }
    // A graphics record of a plain white square of the given size.
    QELT_GRAPHICS* Square(const char* name, float size, int32_t id = 0) {
        HTEXTURE t = Texture(static_cast<int>(size), static_cast<int>(size), {0xFFFFFFFF});
        return scene_->AddGraphics(name, t, 0, 0, size, size, 0, 0, id);
    }

    void Draw() {
        ASSERT_TRUE(hge_->Gfx_BeginScene(0));
        hge_->Gfx_Clear(0xFF000000);
        scene_->Render();
        hge_->Gfx_EndScene();
    }
    uint32_t Pixel(int x, int y) { return hge_->Headless()->PixelAt(x, y); }

    HGE* hge_ = nullptr;
    std::unique_ptr<QELT> scene_;
    std::vector<HTEXTURE> textures_;
};
