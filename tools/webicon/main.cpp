// webicon: the web build's home-screen icons, drawn from the game's own pictures.
//
//   webicon <assets dir> <out dir>
//
// Writes icon-192.png, icon-512.png and icon-maskable-512.png: the emblem of the title
// screen on the game's night-blue, filling the square (a launcher rounds the corners itself);
// the maskable one keeps the emblem inside the central 80 % that every launcher's mask shows.
// Exits 1, naming what failed, when a picture can't be read or a file can't be written.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

bool WriteIcon(const std::string& svg, int size, float emblemShare, const std::string& out) {
    const int emblem = static_cast<int>(static_cast<float>(size) * emblemShare);
    SDL_RWops* rw = SDL_RWFromFile(svg.c_str(), "rb");
    SDL_Surface* picture = rw ? IMG_LoadSizedSVG_RW(rw, emblem, emblem) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!picture) {
        std::fprintf(stderr, "webicon: cannot read %s: %s\n", svg.c_str(), IMG_GetError());
        return false;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = icon != nullptr;
    if (ok) {
        // Night blue, lighter towards the top, as behind the title.
        for (int y = 0; y < size; ++y) {
            const float t = static_cast<float>(y) / static_cast<float>(size);
            SDL_Rect row{0, y, size, 1};
            SDL_FillRect(
                icon, &row,
                SDL_MapRGB(icon->format, static_cast<Uint8>(44 - 22 * t),
                           static_cast<Uint8>(70 - 32 * t), static_cast<Uint8>(120 - 46 * t)));
        }
        // The emblem keeps its proportions, centred.
        const float fit = std::min(static_cast<float>(emblem) / static_cast<float>(picture->w),
                                   static_cast<float>(emblem) / static_cast<float>(picture->h));
        const int w = static_cast<int>(static_cast<float>(picture->w) * fit);
        const int h = static_cast<int>(static_cast<float>(picture->h) * fit);
        SDL_Rect dst{(size - w) / 2, (size - h) / 2, w, h};
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        ok = SDL_BlitScaled(picture, nullptr, icon, &dst) == 0 &&
             IMG_SavePNG(icon, out.c_str()) == 0;
        if (!ok)
            std::fprintf(stderr, "webicon: cannot write %s: %s\n", out.c_str(), SDL_GetError());
    }
    SDL_FreeSurface(icon);
    SDL_FreeSurface(picture);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: webicon <assets dir> <out dir>\n");
        return 2;
    }
    const std::string svg = std::string(argv[1]) + "/Start/emblem.svg";
    const std::string out = argv[2];
    if (IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "webicon: SDL_image has no PNG: %s\n", IMG_GetError());
        return 1;
    }
    const bool ok = WriteIcon(svg, 192, 0.9f, out + "/icon-192.png") &&
                    WriteIcon(svg, 512, 0.9f, out + "/icon-512.png") &&
                    WriteIcon(svg, 512, 0.7f, out + "/icon-maskable-512.png");
    IMG_Quit();
    return ok ? 0 : 1;
}
