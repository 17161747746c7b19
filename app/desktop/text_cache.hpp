#pragma once
// Text runs rendered by SDL_ttf into OpenGL textures (white on transparent; the renderer
// tints them), kept by text and pixel size and dropped after a while unused. Without a
// usable font nothing is rendered and Get returns null.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include <SDL_ttf.h>
#include <epoxy/gl.h>

namespace desktop {

struct TextTexture {
    GLuint id = 0;
    int width = 0;   // pixels
    int height = 0;  // pixels
    int pixelSize = 0;
    std::uint64_t lastUsed = 0;
};

class TextCache {
public:
    // Opens the font file (TTF must be initialised, a GL context current); logs an error
    // naming the file and draws no text when it cannot.
    explicit TextCache(const std::string& fontPath);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool HasFont() const { return font_ != nullptr; }
    // The nearest size the cache renders at, for a wanted size in pixels.
    static int QuantisedSize(float pixels);
    // The run at `pixelSize` (a quantised size), rendered on first use; null without a
    // font or for an empty run.
    const TextTexture* Get(const std::string& text, int pixelSize);
    // Drops the textures not used in the last few hundred frames; call once a frame.
    void EndFrame();

private:
    TTF_Font* font_ = nullptr;
    int fontPixelSize_ = 0;
    std::uint64_t frame_ = 0;
    std::map<std::pair<std::string, int>, TextTexture> textures_;
};

}  // namespace desktop
