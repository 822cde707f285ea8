#pragma once
// Draws the display list with an SDL_Renderer (the accelerated OpenGL renderer in a window and in
// headless runs through the offscreen video driver; the software renderer as a fallback).
//
// Vector shapes become coloured triangles and tile batches one SDL_RenderGeometry call each
// (4 vertices per quad, tint and alpha as vertex colour). Bitmaps are uploaded to textures, again
// only when their version changed; a texture is dropped once its bitmap is gone or disposed.
// Textures hold straight ARGB and are drawn with ordinary alpha blending; SCREEN and colour
// offsets use derived textures (premultiplied, or with the colour transform applied).
// A clipped area (scrollRect) that is drawn unrotated becomes a clip rectangle; a rotated one is
// drawn upright on a target texture first and then drawn transformed.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/render/RenderTarget.h"

namespace platform {

class Stage;

class SdlRenderer : public RenderTarget {
public:
    // Takes ownership of renderer.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The SDL renderer's name: "opengl", "opengles2", "software", …
    std::string name() const;
    SDL_Renderer* sdl() const { return _renderer; }

    // Clears to the stage colour and draws the whole stage.
    void renderFrame(const Stage& stage);
    // The frame just rendered (before present), as an opaque bitmap.
    std::shared_ptr<BitmapData> readPixels();
    void present();
    // When on, present() also waits until the GL driver has drawn the frame. An offscreen surface
    // has no swap that ends a frame, so without it the driver (Mesa's llvmpipe) keeps the drawing
    // of frame after frame queued in memory until something else makes it wait; a window's swap
    // already ends each frame. No effect on the software renderer.
    void finishEachFrame(bool on);

    // Textures currently cached (for tests of the cache).
    std::size_t cachedTextureCount() const { return _textures.size(); }
    // Bytes of pixels the cached and target textures hold (4 a pixel), for memory measurements.
    std::size_t textureBytes() const;

    void drawGraphics(const Graphics& graphics, const RenderState& state) override;
    void drawBitmap(const std::shared_ptr<BitmapData>& bitmap, const RenderState& state,
                    bool smoothing) override;
    std::optional<RenderState> beginClip(const Rectangle& rect, const RenderState& state) override;
    void endClip() override;

private:
    enum Variant { PLAIN = 0, PREMULTIPLIED = 1, TRANSFORMED = 2 };
    using TextureKey = std::tuple<const BitmapData*, int, std::array<double, 8>>;
    struct TextureEntry {
        std::weak_ptr<BitmapData> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    using TextureMap = std::map<TextureKey, TextureEntry>;
    struct Layer {
        SDL_Texture* target = nullptr; // null: the window
        bool hasClip = false;
        SDL_Rect clip{};
        // For a layer texture: where its pixels go in the layer below.
        Matrix toParent;
        int width = 0, height = 0;
    };

    SDL_Texture* texture(const std::shared_ptr<BitmapData>& bitmap, Variant variant,
                         const ColorTransform& ct);
    SDL_Texture* targetTexture(int w, int h);
    void applyLayer(const Layer& layer);
    // Whether rect holds the whole of the layer's target (false when its size is unknown).
    bool coversTarget(const Layer& layer, const SDL_Rect& rect) const;
    bool setBlend(BlendMode mode, SDL_Texture* texture, bool& premultiply);
    void drawMesh(const GraphicsMesh& mesh, const RenderState& state);
    bool fillOpaqueRect(const GraphicsMesh& mesh, const RenderState& state);
    void drawTiles(const TileBatch& batch, const RenderState& state);
    // Writes the vertices of a tile batch's quads into _vertices; returns how many quads.
    // Makes the vertex and quad index buffers hold at least `quads` quads (capped where SDL's int
    // counts end); the quads they hold.
    std::size_t reserveQuads(std::size_t quads);
    int appendTileVertices(const TileTable& table, std::span<const double> data, int flags, const Matrix& m,
                           double rm, double gm, double bm, double am, bool premultiply);
    // Destroys the textures of bitmaps that are gone or disposed, and derived ones unused for a while.
    void dropUnusedTextures();
    // Destroys the target textures no layer used this frame.
    void releaseUnusedTargets();
    // Takes the entry out of the cache (its texture already destroyed), keeping its node for
    // reuse; the entry after it.
    TextureMap::iterator releaseTextureNode(TextureMap::iterator it);

    SDL_Renderer* _renderer;
    bool _software = false;
    SDL_BlendMode _screenMode;
    SDL_BlendMode _premultipliedOver;
    TextureMap _textures;
    // Nodes of entries that were dropped, reused for new ones (up to kSpareTextureNodes).
    static constexpr std::size_t kSpareTextureNodes = 64;
    std::vector<TextureMap::node_type> _spareTextureNodes;
    // Pixels converted for a derived texture's upload.
    std::vector<std::uint32_t> _convertScratch;
    struct PooledTarget {
        SDL_Texture* texture;
        int w, h;
        bool inUse;
    };
    std::vector<PooledTarget> _targets;
    std::vector<Layer> _layers;
    std::vector<SDL_Vertex> _vertices;
    // 0, 1, 2, 0, 2, 3, then the same for each following quad.
    std::vector<int> _quadIndices;
    std::uint64_t _frame = 0;
    void(SDLCALL* _glFinish)() = nullptr;
};

} // namespace platform
