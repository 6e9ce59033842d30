/*
 * Turns strings into white textures through SDL_ttf. LoadFont, registered with Resources, settles
 * on one file; FromFile only checks that it opens, and At later opens a handle for each pixel size
 * asked for. Measure, LineHeight and RenderLine all go through At and fall back to arithmetic on
 * the pixel size when it gives null. RenderLine keeps its results in cache_, so a repeated line
 * costs one lookup.
 */
#include "engine/render/assets/Font.h"

#include <unistd.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <filesystem>
#include "engine/core/content/Resources.h"
#include "engine/core/logging/Log.h"

namespace Engine {

namespace {
constexpr size_t MaxCachedLines = 512;
constexpr int MaxPixelSize = 512;

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Debug::LogError(std::string("Font: cannot start SDL_ttf: ") + TTF_GetError());
        return false;
    }
    return true;
}

std::string ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An unreadable link gives an empty string, which makes LoadFont skip the place beside the
    // executable.
    return ec ? std::string() : exe.parent_path().string();
}

// A regular file only: opening a FIFO in a font's place would wait for a writer forever.
bool Readable(const std::string& file) {
    // The error_code overload answers false for a bad path instead of throwing.
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec) && ::access(file.c_str(), R_OK) == 0;
}

// "fonts/DejaVuSans": the content folder, beside the executable, then the system's DejaVu fonts.
std::unique_ptr<Font> LoadFont(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    std::string exeDir = ExecutableDir();
    const std::string candidates[] = {
        Resources::ContentPath(path + ".ttf"),
        exeDir.empty() ? std::string() : exeDir + "/" + name + ".ttf",
        "/usr/share/fonts/truetype/dejavu/" + name + ".ttf",
    };
    for (const auto& file : candidates)
        if (Readable(file)) return Font::FromFile(path, file);
    Debug::LogError("Font '" + path + "': no " + name + ".ttf in the content folder, beside the program or among "
                    "the system fonts; text will not be drawn");
    // The empty file name makes FromFile return early, so callers get a named Font with valid()
    // false and not null.
    auto missing = Font::FromFile(path, "");
    return missing;
}

const bool registered = [] {
    Resources::RegisterLoader<Font>(LoadFont);
    return true;
}();
}  // namespace

struct Font::SizedFont {
    TTF_Font* font = nullptr;
    ~SizedFont() {
        // TTF_CloseFont needs the library running, so a handle destroyed after TTF_Quit is left
        // alone.
        if (font && TTF_WasInit()) TTF_CloseFont(font);
    }
};

// Defined here because destroying sizes_ needs the complete SizedFont, which the header only
// declares.
Font::~Font() = default;

std::unique_ptr<Font> Font::FromFile(const std::string& name, const std::string& file) {
    std::unique_ptr<Font> f(new Font());
    f->name(name);
    if (file.empty() || !EnsureTtf()) return f;
    TTF_Font* probe = TTF_OpenFont(file.c_str(), 16);
    if (!probe) {
        Debug::LogError("Font '" + name + "': cannot read " + file + ": " + TTF_GetError());
        return f;
    }
    TTF_CloseFont(probe);
    // Set only after the probe opened, so valid() means SDL_ttf could read the file at least once.
    f->file_ = file;
    return f;
}

Font* Font::Default() { return Resources::Load<Font>("fonts/DejaVuSans"); }

Font::SizedFont* Font::At(int pixelSize) {
    if (!valid()) return nullptr;
    // A request for 600 shares the 512 handle, though cache_ still keys the line by 600.
    pixelSize = std::clamp(pixelSize, 1, MaxPixelSize);
    auto& slot = sizes_[pixelSize];
    if (!slot) {
        // The slot is filled even if opening fails; its null font makes later calls return null
        // without trying the file again.
        slot = std::make_unique<SizedFont>();
        slot->font = TTF_OpenFont(file_.c_str(), pixelSize);
    }
    return slot->font ? slot.get() : nullptr;
}

Vector2Int Font::Measure(std::string_view text, int pixelSize) {
    SizedFont* sf = At(pixelSize);
    std::string s(text);
    int w = 0, h = 0;
    // The estimate below counts bytes, not characters: 10 bytes at size 20 give 110 x 24, and
    // multi-byte UTF-8 text comes out wider.
    if (sf && TTF_SizeUTF8(sf->font, s.c_str(), &w, &h) == 0) return {w, h};
    // No font: a rough estimate keeps layouts sane.
    return {static_cast<int>(static_cast<float>(pixelSize) * 0.55f * static_cast<float>(text.size())),
            static_cast<int>(static_cast<float>(pixelSize) * 1.2f)};
}

int Font::LineHeight(int pixelSize) {
    SizedFont* sf = At(pixelSize);
    return sf ? TTF_FontLineSkip(sf->font) : static_cast<int>(static_cast<float>(pixelSize) * 1.2f);
}

const TextLine& Font::RenderLine(std::string_view text, int pixelSize) {
    // The key holds a view; KeyLess compares it with stored strings directly, so a hit copies no
    // text.
    auto key = std::make_pair(text, pixelSize);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    // Drops every line at once, which ends the references returned earlier; textures live on where
    // a caller holds the shared_ptr.
    if (cache_.size() >= MaxCachedLines) cache_.clear();
    TextLine line;
    // This size stands when nothing is rendered, as for empty text.
    line.size = Measure(text, pixelSize);
    if (SizedFont* sf = At(pixelSize); sf && !text.empty()) {
        std::string s(text);
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(sf->font, s.c_str(), SDL_Color{255, 255, 255, 255});
        // RGBA32 puts the bytes in R, G, B, A order on either endianness, which the copy below
        // relies on.
        SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rgba) {
            auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
            SDL_LockSurface(rgba);
            for (int y = 0; y < rgba->h; ++y) {
                // Surfaces run top row first; textures bottom row first.
                const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch);
                for (int x = 0; x < rgba->w; ++x)
                    tex->SetPixel(x, rgba->h - 1 - y, {src[x * 4], src[x * 4 + 1], src[x * 4 + 2], src[x * 4 + 3]});
            }
            SDL_UnlockSurface(rgba);
            line.texture = std::move(tex);
            line.size = {rgba->w, rgba->h};
        }
        // SDL_FreeSurface accepts null, so this also covers a failed render or conversion.
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(rendered);
    }
    // A line that failed to render is cached too, with a null texture, and is not tried again
    // until the cache is cleared.
    return cache_.emplace(std::make_pair(std::string(text), pixelSize), std::move(line)).first->second;
}

}  // namespace Engine
