#pragma once
// The Painter that draws with an SDL_Renderer (a window, or a software
// renderer for screenshots). Pictures become textures on first use and stay
// in a cache: an SVG is rasterised at the size a draw needs, rounded up to a
// step of 1.25x so a scale tween reuses the same texture for a while (times
// the sprite's rasterScale). On SDL's software renderer a picture drawn at
// the same size frame after frame is rasterised at exactly that size too,
// since the software renderer stretches a scaled copy through a temporary
// surface before blending it. With a RasterCache open the rasters are kept
// on disk so the next run skips rasterising; a PNG is loaded once and scaled
// by SDL. Text is laid out and rendered once per (font size, outline, string,
// wrap width, bold): on the software renderer in the colours it is first
// drawn in (a copy that needs no tint is SDL's straight blend), elsewhere in
// white, and tinted at draw time where the colour differs. On the software
// renderer the frame's leading backdrop pictures are composed into one layer
// and copied whole while they hold still or move together. Both caches share
// a texture budget, evicted least recently used.

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/painter.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class RasterCache;

class SdlPainter : public Painter {
public:
    /// Draws on `renderer` (not owned; it must outlive the painter). Text uses
    /// `fontFile`; when it is "" or cannot be opened, one error line is
    /// written and text is skipped (MeasureText then estimates).
    SdlPainter(SDL_Renderer* renderer, std::string fontFile);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    Vec2 OutputSize() const override;
    /// Draws into `viewPx` of the output from now on (a letterboxed view; its
    /// top-left is the new origin and its size the output size); an empty
    /// rect draws on the whole output again. Clear blackens the whole output
    /// and fills the view.
    void SetViewport(const Rect& viewPx);
    /// Clears the output and starts a frame: textures used in the current
    /// frame are never evicted.
    void Clear(Color c) override;
    void DrawImage(const ImageDraw& d) override;
    /// On a GPU renderer, each run of consecutive pictures on one texture (and
    /// one blend mode) goes as one SDL_RenderGeometry call; the order drawn is
    /// the order given. Nothing is held back once it returns.
    void DrawImages(const ImageDraw* draws, size_t count) override;
    void DrawText(const std::string& utf8, const Rect& boxPx, const TextStyle& style) override;
    Vec2 MeasureText(const std::string& utf8, const TextStyle& style, float wrapWidthPx) override;
    void PushClipRect(const Rect& clipPx) override;
    void PopClipRect() override;

    /// Keeps SVG rasters in `dir` between runs, `capBytes` of files at most (see
    /// RasterCache). False, with one warning, when the folder cannot be used; pictures are
    /// then rasterised every run, as without a cache.
    bool OpenRasterCache(const std::string& dir, uint64_t capBytes);
    /// The disk cache of SVG rasters, or nullptr when none is open.
    const RasterCache* rasterCache() const { return m_rasterCache.get(); }

    /// Bytes of texture both caches may keep together; by default BudgetFor the output
    /// size, followed as it changes.
    void SetTextureBudget(size_t bytes);
    /// The default texture budget for an output: kBudgetScreens screens of pixels, at
    /// least kMinTextureBudget.
    static size_t BudgetFor(Vec2 outputPx);
    static constexpr double kBudgetScreens = 5.0;
    static constexpr size_t kMinTextureBudget = 16u << 20;
    /// Drops every cached texture and text layout.
    void ClearCaches();

    struct CacheStats {
        size_t spriteTextures = 0;  // picture textures held
        size_t textEntries = 0;     // laid-out strings held
        size_t textTextures = 0;    // glyph textures held (fill + outline)
        size_t textureBytes = 0;    // both caches, 4 bytes a pixel
        uint64_t svgRasterisations = 0;
        uint64_t rasterCacheHits = 0;  // SVG textures made from the disk cache instead
        uint64_t pngLoads = 0;
        uint64_t textRenders = 0;  // strings rendered to textures
        uint64_t fontOpens = 0;    // font objects opened (one per size, boldness and outline)
        size_t openFonts = 0;      // font objects open now
        uint64_t evictions = 0;
        uint64_t backdropsComposed = 0;  // backdrop layers composed (software renderer)
        uint64_t backdropCopies = 0;     // frames whose backdrop was a copy of the layer
    };
    CacheStats Stats() const;

    /// Frames a backdrop run must keep more pictures still than its composed layer holds
    /// before the layer is composed again with them.
    static constexpr int kBackdropGrowFrames = 30;

    /// Ratio between consecutive SVG raster sizes.
    static constexpr float kSvgScaleStep = 1.25f;
    /// Longest side an SVG is rasterised at.
    static constexpr int kMaxRasterSide = 4096;

private:
    // A picture's texture: the file and the size it was rasterised at (a
    // step of 1.25x, an exact width, or PNG's own size) and, for an exact
    // width, a height other than the file's proportions give (0: those).
    struct SpriteKey {
        std::string file;
        int bucket;
        int height = 0;
    };
    struct SpriteKeyView {
        std::string_view file;
        int bucket;
        int height = 0;
    };
    struct SpriteKeyHash {
        using is_transparent = void;
        size_t operator()(const SpriteKeyView& k) const;
        size_t operator()(const SpriteKey& k) const {
            return (*this)(SpriteKeyView{k.file, k.bucket, k.height});
        }
    };
    struct SpriteKeyEq {
        using is_transparent = void;
        static SpriteKeyView V(const SpriteKey& k) { return {k.file, k.bucket, k.height}; }
        static SpriteKeyView V(const SpriteKeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return V(a).bucket == V(b).bucket && V(a).height == V(b).height &&
                   V(a).file == V(b).file;
        }
    };
    struct TexEntry {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        size_t bytes = 0;
        uint64_t lastUse = 0;
        uint64_t lastFrame = 0;
        bool opaque = false;  // every pixel opaque: drawn without blending when untinted
    };

    struct TextKey {
        int size, outline, wrap;
        bool bold;
        std::string text;
    };
    struct TextKeyView {
        int size, outline, wrap;
        bool bold;
        std::string_view text;
    };
    struct TextKeyHash {
        using is_transparent = void;
        size_t operator()(const TextKeyView& k) const;
        size_t operator()(const TextKey& k) const {
            return (*this)(TextKeyView{k.size, k.outline, k.wrap, k.bold, k.text});
        }
    };
    struct TextKeyEq {
        using is_transparent = void;
        static TextKeyView V(const TextKey& k) {
            return {k.size, k.outline, k.wrap, k.bold, k.text};
        }
        static TextKeyView V(const TextKeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            TextKeyView x = V(a), y = V(b);
            return x.size == y.size && x.outline == y.outline && x.wrap == y.wrap &&
                   x.bold == y.bold && x.text == y.text;
        }
    };
    struct TextLine {
        std::string text;
        int width = 0;                   // glyphs only, without the outline
        SDL_Texture* fill = nullptr;     // in the entry's fillRgb
        SDL_Texture* outline = nullptr;  // in the entry's outlineRgb
        // White, tinted at draw time: made when the string is asked for in
        // other colours than the ones rendered.
        SDL_Texture* fillWhite = nullptr;
        SDL_Texture* outlineWhite = nullptr;
        int fillW = 0, fillH = 0, outlineW = 0, outlineH = 0;
        int Count() const {
            return (fill ? 1 : 0) + (outline ? 1 : 0) + (fillWhite ? 1 : 0) +
                   (outlineWhite ? 1 : 0);
        }
        void Free();
    };
    struct TextEntry {
        std::vector<TextLine> lines;
        int fontHeight = 0;
        int lineSkip = 0;
        int maxWidth = 0;
        bool rendered = false;
        bool whiteRendered = false;
        // The colours the fill and outline were rendered in: on the software
        // renderer a string's first colours, so its copies blend straight
        // (SDL's tinted blit costs more per pixel); white elsewhere.
        SDL_Color fillRgb{255, 255, 255, 255}, outlineRgb{255, 255, 255, 255};
        size_t bytes = 0;
        uint64_t lastUse = 0;
        uint64_t lastFrame = 0;
    };

    // One picture as it is to be copied: texture, source texels, where it
    // goes, and how.
    struct Quad {
        SDL_Texture* tex = nullptr;
        int texW = 1, texH = 1;
        SDL_Rect src{};
        SDL_FRect dst{};
        int flip = 0;
        float rotationDeg = 0.f;
        SDL_FPoint center{};  // the pivot, from dst's top-left
        Color tint;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    };
    /// What `d` draws, its texture made if need be; false when nothing shows (it lies more
    /// than `cullMarginPx` off the output).
    bool Resolve(const ImageDraw& d, Quad& q, float cullMarginPx = 0.f);
    void Copy(const Quad& q);
    /// On the software renderer, copies `src` of `tex` (a readable texture, untinted but
    /// for its alpha, at its own size) through a scratch texture holding its pixels with
    /// the alpha applied: SDL then blends them with its straight loop instead of its
    /// tinted one. False, having drawn nothing, when that does not apply.
    bool CopyFaded(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, Color tint);
    /// Largest faded copy made that way (the scratch texture grows to it).
    static constexpr int kMaxFadedPixels = 512 * 512;
    /// Adds `q` to the pending geometry, drawing what is pending first when
    /// its texture or blend mode differ.
    void Batch(const Quad& q);
    void FlushBatch();

    // One picture of a composed backdrop layer, as it was asked for: the
    // layer stands for it while the same picture is asked for at about the
    // same size, its pivot moved with the others'.
    struct StillPart {
        const Sprite* sprite = nullptr;
        std::string file;  // the sprite's, in case its memory now holds another
        Rect sub{};
        Color tint;
        float fillX = 1.f, rotationDeg = 0.f;
        bool flipX = false, flipY = false;
        Rect dst{};
        Vec2 pivot{};  // where the pivot lands on the output
    };
    // The frame's leading backdrop pictures composed over the clear colour,
    // kStillMargin pixels beyond the view on each side so a camera shake
    // that moves them together still finds the view covered.
    struct StillLayer {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        std::vector<StillPart> parts;
        SDL_Color clear{};
        bool valid = false;
    };
    static constexpr int kStillMargin = static_cast<int>(kBackdropMarginPx);
    /// Draws the frame's leading run of backdrop pictures (software renderer, nothing drawn
    /// yet): as one copy of the composed layer when they are where it has them (all moved
    /// by one offset), composed afresh when they held still since the last frame, else one
    /// by one.
    void DrawStill(const ImageDraw* draws, size_t count);
    /// Composes the first `count` of `draws` into the layer.
    bool ComposeStill(const ImageDraw* draws, size_t count);
    /// How many leading parts of `now` are the parts of `was` moved by one offset; `shift`
    /// gets the whole pixels the first one moved by, as SDL places it.
    static size_t MovedTogether(const std::vector<StillPart>& was,
                                const std::vector<StillPart>& now, SDL_Point& shift);
    void DropStillLayer();

    bool FontReady();
    /// The open font for a size, boldness and outline; valid until the next Clear().
    TTF_Font* Font(int sizePx, bool bold, int outlinePx);
    void CloseFonts();
    /// Closes the fonts used longest ago, down to kMaxFonts.
    void CloseOldFonts();
    /// The cached layout of a string, rendered to textures when `render`.
    TextEntry* Text(std::string_view utf8, const TextStyle& style, int wrapPx, bool render);
    /// Renders `e`'s lines, in `fill` and `outline` (or in white into the white textures).
    void RenderText(TextEntry& e, int sizePx, bool bold, int outlinePx, SDL_Color fill,
                    SDL_Color outline, bool white);
    SDL_Texture* SpriteTexture(const Sprite& s, float needW, float needH, int& texW, int& texH,
                               bool& texOpaque);
    /// The SVG text `svg` as a texture `rasterW` pixels wide (and `rasterH` high, stretched
    /// to it, when not 0): from the disk cache when it has it, else rasterised (and stored
    /// there).
    SDL_Texture* SvgTexture(const std::string& svg, int rasterW, int rasterH, bool* opaque);
    /// A texture of `s` (converted to m_textureFormat when set, possibly in `s`'s own
    /// pixels, which are spent); `opaque`, when given, says whether every pixel is opaque.
    SDL_Texture* UploadSurface(SDL_Surface* s, bool* opaque);
    /// On the software renderer, whose textures are plain memory: a `w` x `h` texture in
    /// m_textureFormat, locked, with `pixels` and `pitch` where its rows are to be written
    /// (one pass, no staging copy). nullptr when this renderer or format cannot.
    SDL_Texture* LockedTexture(int w, int h, Uint8** pixels, int* pitch);
    void Touch(TexEntry& e);
    /// Evicts the least recently used textures (sparing this frame's) while the caches hold
    /// more than the budget, leaving room for `incoming` more bytes about to be made.
    void Trim(size_t incoming = 0);
    void ReportOnce(const std::string& key, const std::string& line);
    /// Whether `file` was asked for at `rasterW` x `rasterH` in the frames
    /// before this one too (a size tween changes it every frame and keeps the
    /// 1.25x steps; a picture drawn at two sizes each frame is steady at both).
    bool SteadySize(const std::string& file, int rasterW, int rasterH);
    /// Whether some file `fileW` x `fileH` was asked for at `rasterW` x `rasterH` in the
    /// frames before this one too: the frames of one animation share their size.
    bool SteadyShape(int fileW, int fileH, int rasterW, int rasterH);

    SDL_Renderer* m_renderer;
    std::string m_fontFile;
    bool m_ttfInit = false;
    bool m_fontTried = false;
    bool m_fontOk = false;
    struct OpenFont {
        TTF_Font* font = nullptr;  // nullptr: that size could not be opened
        uint64_t lastFrame = 0;
    };
    std::map<std::tuple<int, bool, int>, OpenFont> m_fonts;
    SDL_Texture* m_white = nullptr;  // 1x1 white texel for solid rectangles
    int m_maxTexture = kMaxRasterSide;
    Vec2 m_outputSize{};  // read once a frame, in Clear
    Rect m_view{};        // empty: the whole output
    std::unique_ptr<RasterCache> m_rasterCache;

    std::unordered_map<SpriteKey, TexEntry, SpriteKeyHash, SpriteKeyEq> m_sprites;
    std::unordered_map<TextKey, TextEntry, TextKeyHash, TextKeyEq> m_texts;
    std::unordered_set<std::string> m_reported;
    // When a picture was first asked for at an exact size and when last, by
    // (file, width, height).
    struct SizeSeen {
        uint64_t since = 0, last = 0;
    };
    std::unordered_map<SpriteKey, SizeSeen, SpriteKeyHash, SpriteKeyEq> m_sizeSeen;
    std::unordered_map<uint64_t, SizeSeen> m_shapeSeen;  // by file size and raster size
    // The exact raster made last for each file: its key's width and height
    // (0: the file's proportions) and its texture's height.
    struct HeldRaster {
        int w = 0, h = 0, texH = 0;
    };
    std::unordered_map<std::string, HeldRaster> m_held;
    std::unordered_set<std::string> m_filesDrawn;  // large pictures rasterised exactly once
    /// The exact raster made last for `file`, when it is still held.
    const HeldRaster* HeldExact(const std::string& file) const;
    bool m_software = false;  // SDL's software renderer: scaled copies are slow
    Uint32 m_textureFormat = SDL_PIXELFORMAT_UNKNOWN;  // what pictures are converted to
    std::vector<SDL_Rect> m_clips;
    SDL_Color m_clear{0, 0, 0, 255};  // the colour of the last Clear
    StillLayer m_still;
    std::vector<StillPart> m_stillNow;   // this frame's backdrop run
    std::vector<StillPart> m_stillSeen;  // the last frame's
    SDL_Texture* m_faded = nullptr;      // CopyFaded's scratch
    int m_fadedW = 0, m_fadedH = 0;
    Uint32 m_fadedFormat = 0;
    int m_stillGrow = 0;         // frames the run has outgrown the layer
    bool m_stillFailed = false;  // no target texture: backdrops drawn one by one
    SDL_Texture* m_batchTexture = nullptr;
    SDL_BlendMode m_batchBlend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> m_batchVertices;
    std::vector<int> m_batchIndices;
    size_t m_budget = kMinTextureBudget;
    bool m_budgetSet = false;  // SetTextureBudget was called: the output size no longer sets it
    size_t m_bytes = 0;
    uint64_t m_frame = 1;
    bool m_drawnInFrame = false;  // anything drawn since the last Clear
    uint64_t m_useCounter = 0;
    CacheStats m_counts;
};

}  // namespace eng
