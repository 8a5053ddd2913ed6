// The bare baseline for the start-up benchmark: SDL2 + SDL_ttf open the same
// window as the game, draw one Chinese text, present one frame and quit.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
    const char* font = argc > 1 ? argv[1] : "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "init failed: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* win =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1334, 750, 0);
    SDL_Renderer* ren = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    TTF_Font* f = TTF_OpenFont(font, 48);
    if (!ren || !f) {
        std::fprintf(stderr, "window/font failed: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, "挂机勇者", white);
    SDL_Texture* t = SDL_CreateTextureFromSurface(ren, s);
    SDL_SetRenderDrawColor(ren, 30, 20, 50, 255);
    SDL_RenderClear(ren);
    SDL_Rect dst{(1334 - s->w) / 2, (750 - s->h) / 2, s->w, s->h};
    SDL_RenderCopy(ren, t, nullptr, &dst);
    SDL_RenderPresent(ren);
    SDL_DestroyTexture(t);
    SDL_FreeSurface(s);
    TTF_CloseFont(f);
    SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
