// The yardstick of the game's start: a bare SDL2 program that opens a window of the game's first size,
// presents one clear with SDL's software renderer, as the game's window does without a GPU, and
// says when (the game's own log line, on stdout), then waits to be closed.
// Usage: bare_window   (tools/measure_desktop runs it beside the game)
#include <SDL.h>

#include <chrono>
#include <cstdio>

int main(int, char**) {
    // As the game's window: the software renderer draws straight into the window's pixels, with no
    // GL stack loaded for them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    // The game's first window: portrait 720 x 1280, in at most 90% of the screen's height.
    int width = 720, height = 1280;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && 0.9f * mode.h < height) {
        width = static_cast<int>(width * 0.9f * mode.h / height);
        height = static_cast<int>(height * 0.9f * mode.h / height);
    }
    SDL_Window* window = SDL_CreateWindow("bare_window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 18, 20, 28, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const double unixTime = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::printf("first frame shown at unix time %.6f: bare\n", unixTime);
    std::fflush(stdout);
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
