/*
 * Draws the display tree through SDL as a RenderTarget. renderFrame clears to the stage colour,
 * and DisplayListWalker calls back drawGraphics, drawBitmap, beginClip and endClip. Bitmaps become
 * textures cached by bitmap, variant and colour key. A texture is uploaded again only when its
 * bitmap's version changes, and a sweep at the start of each frame frees textures whose bitmap is
 * gone and derived ones left unused too long. Clips form a stack of layers: an axis-aligned clip
 * sets a scissor on the current target, any other draws into an offscreen texture that endClip
 * composites back.
 */
#include "platform/render/SdlRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <span>

#include "platform/Trace.h"
#include "platform/display/Stage.h"
#include "platform/display/Tilesheet.h"
#include "platform/render/DisplayListWalker.h"

namespace platform {

namespace {

// Largest side of an offscreen layer in pixels; a rotated clip larger than this is drawn at lower
// resolution.
constexpr int kMaxLayerSize = 4096;
// Number of frames a TRANSFORMED or PREMULTIPLIED texture may go unused before the sweep frees it.
constexpr std::uint64_t kDerivedTextureFrames = 300;

// Maps 0…1 to 0…255 with rounding, and NaN to 0. For example, 0.5 gives lround(127.5) = 128.
Uint8 to8(double v) {
    return static_cast<Uint8>(std::lround(std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0) * 255.0));
}

// to8 for the hot tile path: the same rounding (half away from zero) without the library call.
inline Uint8 to8Fast(double v) {
    // For example, 0.5 gives int(127.5 + 0.5) = 128, the same as to8.
    const double scaled = v * 255.0;
    if (!(scaled > 0.0)) return 0; // also NaN
    if (scaled >= 255.0) return 255;
    return static_cast<Uint8>(static_cast<int>(scaled + 0.5));
}

bool hasOffsets(const ColorTransform& ct) {
    return ct.redOffset != 0 || ct.greenOffset != 0 || ct.blueOffset != 0 || ct.alphaOffset != 0;
}

// The eight fields that tell TRANSFORMED textures apart; colour transforms with equal fields share
// one texture.
std::array<double, 8> ctKey(const ColorTransform& ct) {
    return {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier,
            ct.redOffset,     ct.greenOffset,     ct.blueOffset,     ct.alphaOffset};
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// No rotation or skew, so a rectangle stays an axis-aligned rectangle on the target.
bool axisAligned(const Matrix& m) {
    return std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9;
}

int clampInt(double v) {
    return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

// A blend flag on the tile batch overrides the inherited mode; without one the inherited mode
// stays.
BlendMode tileBlend(int flags, BlendMode inherited) {
    switch (flags & Tilesheet::TILE_BLEND_MASK) {
    case Tilesheet::TILE_BLEND_ADD:
        return BlendMode::ADD;
    case Tilesheet::TILE_BLEND_MULTIPLY:
        return BlendMode::MULTIPLY;
    case Tilesheet::TILE_BLEND_SCREEN:
        return BlendMode::SCREEN;
    default:
        return inherited;
    }
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
    // Cache nodes made up front, for the textures the first frames of a screen add.
    _spareTextureNodes.reserve(kSpareTextureNodes);
    // The placeholder keys differ only by index, so each insertion makes a new node. Extracting
    // them all leaves the map empty and the spare list full.
    for (int i = 0; i < static_cast<int>(kSpareTextureNodes); ++i)
        _textures.try_emplace(TextureKey{nullptr, i, {}});
    while (!_textures.empty()) _spareTextureNodes.push_back(_textures.extract(_textures.begin()));
    // Checked once here, because fillOpaqueRect needs it on every mesh.
    _software = name() == "software";
    // SCREEN: d = s·(1 − d) + d with s premultiplied; alpha unchanged.
    _screenMode = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ONE,
                                             SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                             SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    // Layers hold premultiplied colour (what straight blending onto a clear texture leaves).
    _premultipliedOver = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Textures are destroyed while the renderer that made them still exists.
SdlRenderer::~SdlRenderer() {
    for (auto& [key, entry] : _textures)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    for (auto& t : _targets) SDL_DestroyTexture(t.texture);
    if (_renderer) SDL_DestroyRenderer(_renderer);
}

// Counts 4 bytes per pixel for cached textures and target textures alike.
std::size_t SdlRenderer::textureBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, e] : _textures)
        if (e.texture) bytes += static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height) * 4;
    for (const auto& t : _targets) bytes += static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
    return bytes;
}

// Returns "unknown" when SDL cannot describe the renderer.
std::string SdlRenderer::name() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

// Returns null for a missing, disposed, pixel-less or empty bitmap. Otherwise it finds or makes
// the cache entry, remakes the texture when the entry belongs to another bitmap or another size,
// and uploads the pixels when the bitmap's version has moved.
SDL_Texture* SdlRenderer::texture(const std::shared_ptr<BitmapData>& bitmap, Variant variant,
                                  const ColorTransform& ct) {
    if (!bitmap || bitmap->disposed() || !bitmap->pixels() || bitmap->width() <= 0 || bitmap->height() <= 0)
        return nullptr;
    // The colour transform is part of the key only for TRANSFORMED. PLAIN and PREMULTIPLIED each
    // keep a single entry per bitmap, whatever the transform.
    const TextureKey key{bitmap.get(), variant, variant == TRANSFORMED ? ctKey(ct) : std::array<double, 8>{}};
    auto found = _textures.find(key);
    if (found == _textures.end()) {
        if (_spareTextureNodes.empty()) {
            found = _textures.try_emplace(key).first;
        } else {
            // A node the sweep let go of, so that bitmaps that come and go cost the map nothing.
            auto node = std::move(_spareTextureNodes.back());
            _spareTextureNodes.pop_back();
            node.key() = key;
            node.mapped() = TextureEntry{};
            found = _textures.insert(std::move(node)).position;
        }
    }
    TextureEntry& e = found->second;
    // The key holds a raw pointer, so a new bitmap made at a freed one's address would find the
    // old entry. Comparing owners both ways tells the two bitmaps apart, and the texture is then
    // remade.
    const bool sameBitmap =
        !e.source.owner_before(bitmap) && !bitmap.owner_before(e.source) && !e.source.expired();
    if (e.texture && (!sameBitmap || e.width != bitmap->width() || e.height != bitmap->height())) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) {
        e.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      bitmap->width(), bitmap->height());
        if (!e.texture) {
            trace(std::string("[Renderer] cannot create a texture of ") + std::to_string(bitmap->width()) +
                  " x " + std::to_string(bitmap->height()) + ": " + SDL_GetError());
            // A failed entry is released, so the next call tries to create the texture again
            // rather than finding an empty entry.
            releaseTextureNode(found);
            return nullptr;
        }
        e.source = bitmap;
        e.width = bitmap->width();
        e.height = bitmap->height();
        // Any version other than the bitmap's makes the check below upload the pixels.
        e.version = bitmap->version() + 1; // forces the upload below
    }
    if (e.version != bitmap->version()) {
        const std::uint32_t* src = bitmap->pixels();
        const std::size_t n = static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height);
        if (variant == PLAIN) {
            SDL_UpdateTexture(e.texture, nullptr, src, e.width * 4);
        } else {
            std::vector<std::uint32_t>& converted = _convertScratch;
            converted.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint32_t p = src[i];
                std::uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                if (variant == PREMULTIPLIED) {
                    // Rounds to nearest. For r = 255 and a = 128: (32640 + 127) / 255 = 128.
                    r = (r * a + 127) / 255;
                    g = (g * a + 127) / 255;
                    b = (b * a + 127) / 255;
                    converted[i] = (a << 24) | (r << 16) | (g << 8) | b;
                } else {
                    // Offsets cannot be applied by vertex colour, which only multiplies, so the
                    // whole colour transform is baked into the pixels.
                    converted[i] = ct.transformColor(p);
                }
            }
            SDL_UpdateTexture(e.texture, nullptr, converted.data(), e.width * 4);
        }
        e.version = bitmap->version();
    }
    // The sweep in dropUnusedTextures compares this frame stamp against kDerivedTextureFrames.
    e.lastUsed = _frame;
    return e.texture;
}

// Keeps up to kSpareTextureNodes emptied nodes for reuse and erases the rest. The next iterator is
// taken before extract or erase invalidates it, so sweep loops can carry on.
SdlRenderer::TextureMap::iterator SdlRenderer::releaseTextureNode(TextureMap::iterator it) {
    const auto next = std::next(it);
    if (_spareTextureNodes.size() < kSpareTextureNodes) {
        _spareTextureNodes.push_back(_textures.extract(it));
        _spareTextureNodes.back().mapped() = TextureEntry{};
    } else {
        _textures.erase(it);
    }
    return next;
}

// Reuses a target texture of exactly this size that no layer holds this frame, or else creates
// one. releaseUnusedTargets clears inUse at the end of each frame and destroys any texture no
// layer took that frame.
SDL_Texture* SdlRenderer::targetTexture(int w, int h) {
    for (auto& t : _targets) {
        if (!t.inUse && t.w == w && t.h == h) {
            t.inUse = true;
            return t.texture;
        }
    }
    SDL_Texture* tex = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!tex) return nullptr;
    _targets.push_back({tex, w, h, true});
    return tex;
}

// The window layer has no texture, so its size is read from the renderer output. The rect covers
// the target when it contains the whole surface.
bool SdlRenderer::coversTarget(const Layer& layer, const SDL_Rect& rect) const {
    int w = layer.width, h = layer.height;
    if (!layer.target && SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) return false;
    return w > 0 && h > 0 && rect.x <= 0 && rect.y <= 0 && rect.x + rect.w >= w && rect.y + rect.h >= h;
}

void SdlRenderer::applyLayer(const Layer& layer) {
    SDL_SetRenderTarget(_renderer, layer.target);
    SDL_RenderSetClipRect(_renderer, layer.hasClip ? &layer.clip : nullptr);
}

// premultiply tells the caller to multiply vertex colours by alpha, which only the custom SCREEN
// mode needs.
bool SdlRenderer::setBlend(BlendMode mode, SDL_Texture* tex, bool& premultiply) {
    premultiply = false;
    SDL_BlendMode m = SDL_BLENDMODE_BLEND;
    switch (mode) {
    case BlendMode::ADD:
        m = SDL_BLENDMODE_ADD;
        break;
    case BlendMode::MULTIPLY:
        m = SDL_BLENDMODE_MUL;
        break;
    case BlendMode::SCREEN:
        m = _screenMode;
        premultiply = true;
        break;
    default:
        break;
    }
    // A texture's own blend mode governs drawing with it; with no texture, the renderer's draw
    // mode governs untextured geometry and fills.
    const int rc = tex ? SDL_SetTextureBlendMode(tex, m) : SDL_SetRenderDrawBlendMode(_renderer, m);
    if (rc == 0) return true;
    // The software renderer has no custom modes: SCREEN falls back to ADD.
    premultiply = false;
    const SDL_BlendMode fallback = mode == BlendMode::SCREEN ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (tex)
        SDL_SetTextureBlendMode(tex, fallback);
    else
        SDL_SetRenderDrawBlendMode(_renderer, fallback);
    return true;
}

void SdlRenderer::renderFrame(const Stage& stage) {
    // Frame counter for the texture sweep. It is advanced before the sweep, so textures drawn last
    // frame are one frame old.
    ++_frame;
    // Before anything is drawn: a screen that has just replaced another lets go of the old one's
    // textures before its own are made, so the two never take memory at once.
    dropUnusedTextures();
    _layers.clear();
    // The base layer is the window with no clip; endClip never pops it.
    _layers.push_back(Layer{});
    applyLayer(_layers.back());
    const std::uint32_t c = stage.get_color();
    SDL_SetRenderDrawColor(_renderer, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255);
    SDL_RenderClear(_renderer);
    RenderState root;
    root.matrix = stage.stageToWindow();
    // The stage is drawn through renderContent because stageToWindow already stands for its
    // coordinates. Clips still open afterwards are closed by the loop below, so their layers are
    // composited before the frame ends.
    DisplayListWalker::renderContent(stage, *this, root);
    while (_layers.size() > 1) endClip();
    releaseUnusedTargets();
}

// gone: the bitmap has been freed or disposed. stale: a derived variant unused for more than
// kDerivedTextureFrames frames. PLAIN textures stay as long as their bitmap lives.
void SdlRenderer::dropUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        auto& e = it->second;
        auto source = e.source.lock();
        const bool gone = !source || source->disposed();
        // For example, with lastUsed at frame 10 the entry goes at frame 311, since 311 − 10 = 301
        // > 300.
        const bool stale = std::get<1>(it->first) != PLAIN && _frame - e.lastUsed > kDerivedTextureFrames;
        if (gone || stale) {
            if (e.texture) SDL_DestroyTexture(e.texture);
            e.texture = nullptr;
            it = releaseTextureNode(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::releaseUnusedTargets() {
    for (auto it = _targets.begin(); it != _targets.end();) {
        if (!it->inUse) {
            SDL_DestroyTexture(it->texture);
            it = _targets.erase(it);
        } else {
            it->inUse = false;
            ++it;
        }
    }
}

// Reads the window, not any layer, into a new bitmap and forces each pixel opaque. With no output
// size, the result is an empty bitmap of the given size.
std::shared_ptr<BitmapData> SdlRenderer::readPixels() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    auto frame = std::make_shared<BitmapData>(w, h, false, 0xFF000000u);
    if (w <= 0 || h <= 0) return frame;
    SDL_SetRenderTarget(_renderer, nullptr);
    std::uint32_t* px = frame->mutablePixels();
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px, w * 4) != 0)
        trace(std::string("[Renderer] cannot read the frame: ") + SDL_GetError());
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    for (std::size_t i = 0; i < n; ++i) px[i] |= 0xFF000000u;
    frame->notifyChanged();
    return frame;
}

void SdlRenderer::present() {
    SDL_RenderPresent(_renderer);
    // When enabled, the program waits for the GPU to finish the frame just presented.
    if (_glFinish) _glFinish();
}

void SdlRenderer::finishEachFrame(bool on) {
    _glFinish = nullptr;
    // Only SDL's OpenGL renderers have a glFinish to call; with any other renderer, or when
    // switched off, nothing is waited for.
    if (!on || (name() != "opengl" && name() != "opengles2")) return;
    // The renderer's context is current: its frames are the ones to finish.
    _glFinish = reinterpret_cast<void(SDLCALL*)()>(SDL_GL_GetProcAddress("glFinish"));
}

// The items of a Graphics are drawn in their own order, each mesh as geometry and each tile batch
// as textured quads.
void SdlRenderer::drawGraphics(const Graphics& graphics, const RenderState& state) {
    graphics.forEachItem([&](const GraphicsMesh& mesh) { drawMesh(mesh, state); },
                         [&](const TileBatch& batch) { drawTiles(batch, state); });
}

bool SdlRenderer::fillOpaqueRect(const GraphicsMesh& mesh, const RenderState& state) {
    // Two triangles of one colour that exactly cover an axis-aligned rectangle, drawn opaque with
    // normal blending: the same pixels as a plain fill that does not read what lies below (a
    // background under everything else), which is much cheaper to draw.
    if (state.blendMode != BlendMode::NORMAL && state.blendMode != BlendMode::LAYER) return false;
    // Exactly six vertices indexed 0…5 in order, meaning two separate triangles, under a matrix
    // without rotation or skew.
    if (mesh.vertices.size() != 6 || mesh.indices.size() != 6 || !axisAligned(state.matrix)) return false;
    for (std::uint32_t i = 0; i < 6; ++i)
        if (mesh.indices[i] != i) return false;
    const MeshVertex& v0 = mesh.vertices[0];
    float x0 = v0.x, x1 = v0.x, y0 = v0.y, y1 = v0.y;
    for (const MeshVertex& v : mesh.vertices) {
        // Every vertex must have the same colour.
        if (v.r != v0.r || v.g != v0.g || v.b != v0.b || v.a != v0.a) return false;
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    // A rectangle of zero width or height, or one with NaN coordinates, takes the normal path.
    if (!(x1 > x0) || !(y1 > y0)) return false;
    const Matrix& m = state.matrix;
    const Point a = m.transformPoint({x0, y0}), b = m.transformPoint({x1, y1});
    // The software renderer rounds a fill's edges unlike its triangles: there only whole pixels.
    if (_software && (a.x != std::round(a.x) || a.y != std::round(a.y) || b.x != std::round(b.x) ||
                      b.y != std::round(b.y)))
        return false;
    const ColorTransform& ct = state.colorTransform;
    // Opaque means the alpha, after the colour transform, rounds to 255, i.e. at least 254.5 /
    // 255.
    if (to8(v0.a * ct.alphaMultiplier + ct.alphaOffset / 255.0) != 255) return false;
    // Each triangle must use three different corners; together they cover the rectangle when the
    // corners they leave out are opposite.
    int missing[2];
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (int k = 0; k < 3; ++k) {
            const MeshVertex& v = mesh.vertices[static_cast<std::size_t>(t * 3 + k)];
            const bool atX0 = v.x == x0, atY0 = v.y == y0;
            if ((!atX0 && v.x != x1) || (!atY0 && v.y != y1)) return false;
            // Corner index: bit 0 set means x1, bit 1 set means y1, so 0 = (x0,y0), 1 = (x1,y0), 2
            // = (x0,y1), 3 = (x1,y1). seen marks which corners this triangle uses.
            seen |= 1 << ((atX0 ? 0 : 1) | (atY0 ? 0 : 2));
        }
        if (std::popcount(static_cast<unsigned>(seen)) != 3) return false;
        // With three corners seen, exactly one of the low four bits is clear, and that is the
        // missing corner.
        missing[t] = std::countr_zero(static_cast<unsigned>(~seen & 0xF));
    }
    // Opposite corners differ in both bits. For example, (x0,y0),(x1,y0),(x1,y1) misses 2 and
    // (x0,y0),(x1,y1),(x0,y1) misses 1, and 2 ^ 1 = 3.
    if ((missing[0] ^ missing[1]) != 3) return false;
    const SDL_FRect rect{static_cast<float>(std::min(a.x, b.x)), static_cast<float>(std::min(a.y, b.y)),
                         static_cast<float>(std::abs(b.x - a.x)), static_cast<float>(std::abs(b.y - a.y))};
    // The colour is opaque, so writing it straight gives the same pixels as blending, without
    // reading the target.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, to8(v0.r * ct.redMultiplier + ct.redOffset / 255.0),
                           to8(v0.g * ct.greenMultiplier + ct.greenOffset / 255.0),
                           to8(v0.b * ct.blueMultiplier + ct.blueOffset / 255.0), 255);
    // Covering the whole target (and any clip is the whole target too): a clear, which the GL
    // driver does for next to nothing.
    const Layer& layer = _layers.back();
    int w = layer.width, h = layer.height;
    if (!layer.target && SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) w = h = 0;
    const auto covers = [w, h](double x, double y, double cw, double ch) {
        return w > 0 && h > 0 && x <= 0 && y <= 0 && x + cw >= w && y + ch >= h;
    };
    // SDL_RenderClear is used only when the clip spans the whole target too, so it changes exactly
    // the pixels the fill would.
    if (covers(rect.x, rect.y, rect.w, rect.h) &&
        (!layer.hasClip || covers(layer.clip.x, layer.clip.y, layer.clip.w, layer.clip.h))) {
        SDL_RenderClear(_renderer);
        return true;
    }
    SDL_RenderFillRectF(_renderer, &rect);
    return true;
}

// Positions and colour transform are applied per vertex on the CPU, and SDL draws the result
// untextured.
void SdlRenderer::drawMesh(const GraphicsMesh& mesh, const RenderState& state) {
    if (mesh.indices.empty()) return;
    if (fillOpaqueRect(mesh, state)) return;
    bool premultiply = false;
    // The blend mode is set on the renderer, since there is no texture; premultiply is set only
    // for SCREEN.
    setBlend(state.blendMode, nullptr, premultiply);
    const Matrix& m = state.matrix;
    const ColorTransform& ct = state.colorTransform;
    // The buffer keeps the room tile batches gave it; only a larger mesh grows it.
    if (_vertices.size() < mesh.vertices.size()) _vertices.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const MeshVertex& v = mesh.vertices[i];
        SDL_Vertex& o = _vertices[i];
        o.position.x = static_cast<float>(m.a * v.x + m.c * v.y + m.tx);
        o.position.y = static_cast<float>(m.b * v.x + m.d * v.y + m.ty);
        // Alpha is clamped before it scales the colours, so an alpha offset cannot push
        // premultiplied colour past the colour itself.
        const double a = std::clamp(v.a * ct.alphaMultiplier + ct.alphaOffset / 255.0, 0.0, 1.0);
        const double k = premultiply ? a : 1.0;
        // With premultiply, each channel is scaled by the alpha just computed.
        o.color.r = to8((v.r * ct.redMultiplier + ct.redOffset / 255.0) * k);
        o.color.g = to8((v.g * ct.greenMultiplier + ct.greenOffset / 255.0) * k);
        o.color.b = to8((v.b * ct.blueMultiplier + ct.blueOffset / 255.0) * k);
        o.color.a = to8(a);
        o.tex_coord = {0, 0};
    }
    // The mesh's own indices, read as int (an index past INT_MAX reads negative, which SDL refuses
    // as out of range like any other bad index): nothing to copy or make room for.
    static_assert(sizeof(int) == sizeof(std::uint32_t));
    SDL_RenderGeometry(_renderer, nullptr, _vertices.data(), static_cast<int>(mesh.vertices.size()),
                       reinterpret_cast<const int*>(mesh.indices.data()), static_cast<int>(mesh.indices.size()));
}

// Draws a tile batch from its table's bitmap as one geometry call of textured quads.
void SdlRenderer::drawTiles(const TileBatch& batch, const RenderState& state) {
    if (!batch.table || !batch.table->bitmap || batch.data.empty()) return;
    const BlendMode mode = tileBlend(batch.flags, state.blendMode);
    const ColorTransform& ct = state.colorTransform;
    const bool offsets = hasOffsets(ct);
    // A transform with offsets needs the pixels baked (TRANSFORMED). SCREEN without offsets needs
    // premultiplied pixels. Anything else uses the plain pixels and tints through vertex colour.
    Variant variant = offsets ? TRANSFORMED : PLAIN;
    if (mode == BlendMode::SCREEN && !offsets) variant = PREMULTIPLIED;
    SDL_Texture* tex = texture(batch.table->bitmap, variant, ct);
    if (!tex) return;
    bool premultiply = false;
    setBlend(mode, tex, premultiply);
    if (variant == PREMULTIPLIED && !premultiply) {
        // The renderer cannot do SCREEN: use the straight texture with its fallback.
        tex = texture(batch.table->bitmap, PLAIN, ct);
        if (!tex) return;
        setBlend(BlendMode::ADD, tex, premultiply);
    }
    SDL_SetTextureScaleMode(tex, batch.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // When the colour transform is baked into the texture, the vertex colours must not apply it a
    // second time.
    const double rm = offsets ? 1.0 : ct.redMultiplier, gm = offsets ? 1.0 : ct.greenMultiplier;
    const double bm = offsets ? 1.0 : ct.blueMultiplier, am = offsets ? 1.0 : ct.alphaMultiplier;
    // Room for as many quads as the batch's buffer could hold at the smallest quad record (x, y,
    // id): a batch can never outgrow that, so the buffers grow only in a frame where the batch
    // buffers themselves did (they grow rarely, to powers of two), never for a batch merely
    // larger than earlier ones.
    reserveQuads(batch.data.capacity() / static_cast<std::size_t>(Tilesheet::stride(0)));
    const int quads = appendTileVertices(*batch.table, batch.data, batch.flags, state.matrix, rm, gm, bm, am,
                                         premultiply);
    // When no quad has a valid tile id, nothing is drawn.
    if (quads == 0) return;
    SDL_RenderGeometry(_renderer, tex, _vertices.data(), quads * 4, _quadIndices.data(), quads * 6);
}

// Capped so that the index count, six per quad, still fits an int for SDL. The cap is 2147483647 /
// 6 = 357913941 quads. Returns how many quads the buffers can now hold.
std::size_t SdlRenderer::reserveQuads(std::size_t quads) {
    const std::size_t limit = static_cast<std::size_t>(std::numeric_limits<int>::max() / 6);
    const std::size_t capacity = std::min(quads, limit);
    if (_vertices.size() < capacity * 4) _vertices.resize(capacity * 4);
    if (_quadIndices.size() < capacity * 6) {
        // One index list serves every batch: quad k uses vertices 4k … 4k + 3.
        std::size_t k = _quadIndices.size() / 6;
        _quadIndices.resize(capacity * 6);
        for (; k < capacity; ++k) {
            const int base = static_cast<int>(k * 4);
            int* idx = _quadIndices.data() + k * 6;
            idx[0] = base;
            idx[1] = base + 1;
            idx[2] = base + 2;
            idx[3] = base;
            idx[4] = base + 2;
            idx[5] = base + 3;
        }
    }
    return capacity;
}

// Each record of the batch is x, y and tile id, then the optional fields in this order: a 2×2
// matrix or else scale and rotation, then rgb, then alpha. Writes at most one vertex quad per
// valid record and returns the number written.
int SdlRenderer::appendTileVertices(const TileTable& table, std::span<const double> data, int flags,
                                    const Matrix& m, double rm, double gm, double bm, double am,
                                    bool premultiply) {
    // Reads the quads as Tilesheet::forEachQuad does and writes the vertices SDL takes, in place.
    const std::size_t n = static_cast<std::size_t>(Tilesheet::stride(flags));
    // Trailing values that do not fill a whole record are ignored.
    const std::size_t quads = data.size() / n;
    if (quads == 0 || table.tiles.empty()) return 0;
    const std::size_t capacity = reserveQuads(quads);
    const double iw = 1.0 / table.bitmap->width(), ih = 1.0 / table.bitmap->height();
    const double tileCount = static_cast<double>(table.tiles.size());
    const bool trans = flags & Tilesheet::TILE_TRANS_2x2, scaled = flags & Tilesheet::TILE_SCALE;
    const bool rotated = flags & Tilesheet::TILE_ROTATION, rgb = flags & Tilesheet::TILE_RGB;
    const bool alpha = flags & Tilesheet::TILE_ALPHA;
    SDL_Vertex* out = _vertices.data();
    std::size_t written = 0;
    // Quads beyond the buffer's capacity are not drawn.
    for (std::size_t i = 0; i < quads && written < capacity; ++i) {
        const double* p = data.data() + i * n;
        const double idValue = p[2];
        // A record with an id out of range is skipped and does not take a quad.
        if (!(idValue >= 0.0 && idValue < tileCount)) continue; // also rejects NaN
        const TileTable::Tile& tile = table.tiles[static_cast<std::size_t>(idValue)];
        std::size_t k = 3;
        double a, b, c, d;
        if (trans) {
            a = p[k];
            b = p[k + 1];
            c = p[k + 2];
            d = p[k + 3];
            k += 4;
        } else {
            // Without a 2×2 matrix, scale and rotation build one; with neither flag it is the
            // identity.
            double sc = 1, r = 0;
            if (scaled) sc = p[k++];
            if (rotated) r = p[k++];
            const double cr = std::cos(r), sr = std::sin(r);
            a = sc * cr;
            b = sc * sr;
            c = -sc * sr;
            d = sc * cr;
        }
        double red = 1, green = 1, blue = 1;
        if (rgb) {
            red = p[k];
            green = p[k + 1];
            blue = p[k + 2];
            k += 3;
        }
        // The tile's own alpha is multiplied by the transform's, then clamped to 0…1.
        const double qa = std::clamp(alpha ? p[k] * am : am, 0.0, 1.0);
        const double kk = premultiply ? qa : 1.0;
        const SDL_Color color{to8Fast(red * rm * kk), to8Fast(green * gm * kk), to8Fast(blue * bm * kk),
                              to8Fast(qa)};
        // The tile's corners in the drawing's space, then in the target's.
        const double x = p[0], y = p[1];
        // Corners are relative to the tile's centre, so (x, y) places the centre and rotation
        // turns about it.
        const double u0 = -tile.center.x, v0 = -tile.center.y;
        const double u1 = u0 + tile.rect.width, v1 = v0 + tile.rect.height;
        // The tile's 2×2 matrix is composed with m. A, B and C, D are where the tile's unit axes
        // land on the target, and TX, TY is where its centre lands.
        const double A = m.a * a + m.c * b, B = m.b * a + m.d * b;
        const double C = m.a * c + m.c * d, D = m.b * c + m.d * d;
        const double TX = m.a * x + m.c * y + m.tx, TY = m.b * x + m.d * y + m.ty;
        // Texture coordinates are the tile rectangle divided by the bitmap size, in 0…1.
        const float su0 = static_cast<float>(tile.rect.x * iw), sv0 = static_cast<float>(tile.rect.y * ih);
        const float su1 = static_cast<float>((tile.rect.x + tile.rect.width) * iw);
        const float sv1 = static_cast<float>((tile.rect.y + tile.rect.height) * ih);
        SDL_Vertex* v = out + written * 4;
        v[0].position = {static_cast<float>(TX + A * u0 + C * v0), static_cast<float>(TY + B * u0 + D * v0)};
        v[1].position = {static_cast<float>(TX + A * u1 + C * v0), static_cast<float>(TY + B * u1 + D * v0)};
        v[2].position = {static_cast<float>(TX + A * u1 + C * v1), static_cast<float>(TY + B * u1 + D * v1)};
        v[3].position = {static_cast<float>(TX + A * u0 + C * v1), static_cast<float>(TY + B * u0 + D * v1)};
        v[0].tex_coord = {su0, sv0};
        v[1].tex_coord = {su1, sv0};
        v[2].tex_coord = {su1, sv1};
        v[3].tex_coord = {su0, sv1};
        v[0].color = v[1].color = v[2].color = v[3].color = color;
        ++written;
    }
    return static_cast<int>(written);
}

// Draws the whole bitmap as one textured quad, choosing the texture variant the same way drawTiles
// does.
void SdlRenderer::drawBitmap(const std::shared_ptr<BitmapData>& bitmap, const RenderState& state,
                             bool smoothing) {
    const ColorTransform& ct = state.colorTransform;
    const bool offsets = hasOffsets(ct);
    Variant variant = offsets ? TRANSFORMED : PLAIN;
    if (state.blendMode == BlendMode::SCREEN && !offsets) variant = PREMULTIPLIED;
    SDL_Texture* tex = texture(bitmap, variant, ct);
    if (!tex) return;
    bool premultiply = false;
    setBlend(state.blendMode, tex, premultiply);
    if (variant == PREMULTIPLIED && !premultiply) {
        tex = texture(bitmap, PLAIN, ct);
        if (!tex) return;
        setBlend(BlendMode::ADD, tex, premultiply);
    }
    SDL_SetTextureScaleMode(tex, smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const double w = bitmap->width(), h = bitmap->height();
    // Without offsets, the alpha multiplier reaches the pixels only through the vertex colour.
    const double a = offsets ? 1.0 : std::clamp(ct.alphaMultiplier, 0.0, 1.0);
    const double k = premultiply ? a : 1.0;
    const SDL_Color color = offsets ? SDL_Color{255, 255, 255, 255}
                                    : SDL_Color{to8(ct.redMultiplier * k), to8(ct.greenMultiplier * k),
                                                to8(ct.blueMultiplier * k), to8(a)};
    const Matrix& m = state.matrix;
    const Point corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Point p = m.transformPoint(corners[i]);
        v[i].position = {static_cast<float>(p.x), static_cast<float>(p.y)};
        v[i].color = color;
        v[i].tex_coord = uv[i];
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, tex, v, 4, idx, 6);
}

// An axis-aligned clip becomes a scissor rectangle on the current target. Any other clip draws its
// content into an offscreen layer, which endClip composites back through the state's matrix. Each
// non-empty result pushes exactly one layer for the matching endClip to pop.
std::optional<RenderState> SdlRenderer::beginClip(const Rectangle& rect, const RenderState& state) {
    const Layer current = _layers.back();
    const Matrix& m = state.matrix;
    if (axisAligned(m)) {
        const Point a = m.transformPoint({rect.x, rect.y});
        const Point b = m.transformPoint({rect.x + rect.width, rect.y + rect.height});
        // The corners are rounded to whole pixels and intersected with the clip already in force.
        int x0 = clampInt(std::round(std::min(a.x, b.x))), y0 = clampInt(std::round(std::min(a.y, b.y)));
        int x1 = clampInt(std::round(std::max(a.x, b.x))), y1 = clampInt(std::round(std::max(a.y, b.y)));
        if (current.hasClip) {
            x0 = std::max(x0, current.clip.x);
            y0 = std::max(y0, current.clip.y);
            x1 = std::min(x1, current.clip.x + current.clip.w);
            y1 = std::min(y1, current.clip.y + current.clip.h);
        }
        // An empty intersection pushes no layer, and beginClip's contract says endClip is not
        // called for it.
        if (x1 <= x0 || y1 <= y0) return std::nullopt;
        const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
        // A clip that leaves the whole target, or the clip already in force, changes no pixel: the
        // renderer's state stays as it is (a camera filling the window draws without a scissor).
        if (current.hasClip ? sameRect(clip, current.clip) : coversTarget(current, clip)) {
            // A copy of the current layer is pushed, so the matching endClip pops it and changes
            // nothing.
            _layers.push_back(current);
            return state;
        }
        Layer clipped = current;
        clipped.hasClip = true;
        clipped.clip = clip;
        clipped.width = 0; // same target: nothing to composite
        _layers.push_back(clipped);
        applyLayer(_layers.back());
        return state;
    }
    // The layer gets as many pixels as the rect covers on screen. For a 100 × 50 rect under a 45°
    // rotation with scale 2: kx = ky = 2, so the layer is 200 × 100.
    const double kx = std::hypot(m.a, m.b), ky = std::hypot(m.c, m.d);
    const int w = std::clamp(static_cast<int>(std::ceil(rect.width * kx)), 1, kMaxLayerSize);
    const int h = std::clamp(static_cast<int>(std::ceil(rect.height * ky)), 1, kMaxLayerSize);
    SDL_Texture* tex = targetTexture(w, h);
    if (!tex) return std::nullopt;
    Layer layer;
    layer.target = tex;
    layer.width = w;
    layer.height = h;
    // Maps layer pixels back to rect units, moves them to the rect's origin, then takes them
    // through the clip's matrix onto the target below.
    layer.toParent = Matrix(rect.width / w, 0, 0, rect.height / h, rect.x, rect.y);
    layer.toParent.concat(m);
    _layers.push_back(layer);
    applyLayer(layer);
    // The layer starts fully transparent, so only what the content draws shows when it is
    // composited.
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    RenderState content = state;
    // Rect coordinates map onto layer pixels; the texture's own bounds do the clipping, and the
    // state's matrix is applied later through toParent.
    content.matrix = Matrix(1, 0, 0, 1, -rect.x, -rect.y);
    content.matrix.concat(Matrix(w / rect.width, 0, 0, h / rect.height, 0, 0));
    return content;
}

// Pops the layer beginClip pushed, restores the target and scissor below it, and for an offscreen
// layer draws its texture onto that target.
void SdlRenderer::endClip() {
    // The window's base layer is never popped.
    if (_layers.size() <= 1) return;
    const Layer done = _layers.back();
    _layers.pop_back();
    const Layer& below = _layers.back();
    // The target and scissor are restored only when they differ, which leaves a clip that changed
    // nothing without any renderer calls.
    if (done.target != below.target || done.hasClip != below.hasClip ||
        (done.hasClip && !sameRect(done.clip, below.clip)))
        applyLayer(below);
    // A scissor-only layer shares its target with the layer below, so there is nothing to
    // composite.
    if (!done.target || done.target == below.target) return;
    // The layer holds premultiplied colour, so it is drawn over with ONE and one minus source
    // alpha; when the renderer refuses that mode, normal blending is used.
    if (SDL_SetTextureBlendMode(done.target, _premultipliedOver) != 0)
        SDL_SetTextureBlendMode(done.target, SDL_BLENDMODE_BLEND);
    // Layer pixels are sampled nearest when drawn back.
    SDL_SetTextureScaleMode(done.target, SDL_ScaleModeNearest);
    const double w = done.width, h = done.height;
    const Point corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Point p = done.toParent.transformPoint(corners[i]);
        v[i].position = {static_cast<float>(p.x), static_cast<float>(p.y)};
        v[i].color = SDL_Color{255, 255, 255, 255};
        v[i].tex_coord = uv[i];
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, done.target, v, 4, idx, 6);
}

} // namespace platform
