/*
 * Turns strings into textures on demand and forgets those that fall out of use. Get looks up the
 * text and size, and on a miss renders with SDL_ttf, converts the surface to RGBA and uploads it.
 * Each hit stamps the entry with the current frame number; EndFrame advances that number and
 * deletes entries whose stamp is too old. The GL context has to be current for Get, EndFrame and
 * the destructor.
 */
#include "app/desktop/text_cache.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/log.hpp"

namespace desktop {

namespace {

// About five seconds at 60 frames a second.
constexpr std::uint64_t kKeepFrames = 300;

}  // namespace

TextCache::TextCache(const std::string& fontPath) {
    font_ = TTF_OpenFont(fontPath.c_str(), 32);
    if (!font_) {
        engine::Log::Error(fmt::format("Font \"{}\" cannot be opened ({}); labels are not drawn", fontPath, TTF_GetError()));
        return;
    }
    fontPixelSize_ = 32;
}

TextCache::~TextCache() {
    // The textures belong to the cache, so it must be destroyed before the GL context, and before
    // SDL_ttf is shut down because of the font.
    for (auto& [key, texture] : textures_) glDeleteTextures(1, &texture.id);
    if (font_) TTF_CloseFont(font_);
}

// Whole pixels up to 24, multiples of 4 above, so a label that changes size smoothly needs few
// textures: 30 gives 32, 33 also gives 32, and 300 is first cut to 256.
int TextCache::QuantisedSize(float pixels) {
    const float clamped = std::clamp(pixels, 4.0f, 256.0f);
    if (clamped <= 24.0f) return static_cast<int>(std::lround(clamped));
    return static_cast<int>(std::lround(clamped / 4.0f)) * 4;
}

// The pointer stays valid while other entries come and go, since map nodes do not move, but only
// until EndFrame drops this entry; ask again each frame instead of keeping it.
const TextTexture* TextCache::Get(const std::string& text, int pixelSize) {
    if (!font_ || text.empty()) return nullptr;
    const auto key = std::make_pair(text, pixelSize);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    // The one font is shared by all sizes, so its current size is remembered and set again only
    // when another is wanted.
    if (pixelSize != fontPixelSize_ && TTF_SetFontSize(font_, pixelSize) == 0) fontPixelSize_ = pixelSize;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    // On a little-endian machine this format lies in memory as R, G, B, A bytes, the order the
    // upload below names.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;

    TextTexture texture;
    texture.width = rgba->w;
    texture.height = rgba->h;
    texture.pixelSize = pixelSize;
    texture.lastUsed = frame_;
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // SDL may pad its rows; the row length, in pixels of 4 bytes, tells OpenGL where the next row
    // starts.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    // This setting belongs to the context, not the texture, and would skew later uploads if left.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // There are no mipmaps, and the default minifying filter needs them: without this line the
    // texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return &textures_.emplace(key, texture).first->second;
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A run last used in frame 10 still stays when the counter reaches 310 and goes at 311.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace desktop
