#include "engine/app/app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string_view>

#include "engine/ads/ad_overlay.h"
#include "engine/ads/ad_service.h"
#include "engine/ads/simulated_ad_service.h"
#include "engine/app/frame_loop.h"
#include "engine/app/frame_pacer.h"
#include "engine/app/loop_driver.h"
#include "engine/app/replay.h"
#include "engine/app/safe_area.h"
#include "engine/app/scene_dump.h"
#include "engine/app/script_player.h"
#include "engine/app/script_recorder.h"
#include "engine/app/sdl_input.h"
#include "engine/app/web_page.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/input/pointer_slots.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/font_lookup.h"
#include "engine/render/frames_in_flight.h"
#include "engine/render/render_world.h"
#include "engine/render/screenshot.h"
#include "engine/render/sdl_painter.h"
#include "engine/resources/sprites.h"
#include "engine/resources/text_resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace eng {
namespace {
constexpr float kFixedStepSec = 1.f / 60.f;
// A stall (a debugger, a slow disk) must not teleport the game forward.
constexpr float kMaxFrameSec = 0.1f;
constexpr Vec2 kReference{1334.f, 750.f};
constexpr const char* kPortraitHint = "请横屏游戏";
// Disk kept for rasterised pictures: a full-screen background is 4 MB at the
// reference size, so this holds a few scenes' worth at phone resolutions.
constexpr uint64_t kRasterCacheBytes = 64ull << 20;

float ScaleFor(Vec2 out) {
    return std::min(out.x / kReference.x, out.y / kReference.y);
}

struct Output {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Vec2 sizePx{kReference};
    /// Where the game is drawn: the whole output, or in a portrait window a
    /// landscape band across its middle.
    Rect view{0, 0, kReference.x, kReference.y};
    Vec2 viewSize() const { return {view.w, view.h}; }
};

// The game is landscape: a portrait output shows it letterboxed, as wide as
// the output, with the bars above and below.
Rect LandscapeView(Vec2 outPx) {
    if (outPx.x >= outPx.y) return {0, 0, outPx.x, outPx.y};
    const float h = std::floor(outPx.x * kReference.y / kReference.x);
    return {0, std::floor((outPx.y - h) * 0.5f), outPx.x, h};
}

// The one-line hint in the bar above a letterboxed view.
void DrawPortraitHint(SdlPainter& painter, const Output& out) {
    if (out.view.y < 1.f) return;
    painter.SetViewport({});
    TextStyle st;
    st.fontSizePx = std::max(16.f, std::min(out.view.y * 0.3f, out.sizePx.x / 9.f));
    st.color = Color::Bytes(255, 230, 150);
    painter.DrawText(kPortraitHint, {0, 0, out.sizePx.x, out.view.y}, st);
    painter.SetViewport(out.view);
}

// The safe area of the view, from --safe-area or else the platform's latest report.
void ApplySafeArea(const AppConfig& c, const Output& out) {
    Canvas::SetSafeAreaPx(SafeAreaForView(c.safeArea, out.sizePx, out.view));
}

// The view follows the output: the UI, the camera and the safe area with it.
void AdoptOutput(Output& out, const AppConfig& c) {
    out.view = LandscapeView(out.sizePx);
    Canvas::SetOutputSize(out.viewSize());
    // Behaviours that fit the view (backdrops) read it before the first draw.
    Camera::SetScreenSize(out.viewSize());
    ApplySafeArea(c, out);
}

Vec2 RendererSize(SDL_Renderer* r, Vec2 fallback) {
    int w = 0, h = 0;
    if (r && SDL_GetRendererOutputSize(r, &w, &h) == 0 && w > 0 && h > 0)
        return {static_cast<float>(w), static_cast<float>(h)};
    return fallback;
}

// Whether `r` is an OpenGL renderer whose GL draws on the CPU (Mesa's
// llvmpipe or softpipe): there SDL's own software renderer draws the same
// frame for a fraction of the CPU time, since it blends only the pixels of
// each picture where a software GL runs its whole pipeline.
bool OnSoftwareGl(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || std::string_view(info.name).find("opengl") != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string_view n(reinterpret_cast<const char*>(name));
    return n.find("llvmpipe") != std::string_view::npos ||
           n.find("softpipe") != std::string_view::npos ||
           n.find("swrast") != std::string_view::npos;
}

bool OpenOutput(const AppConfig& c, bool software, Output& out) {
    Uint32 flags =
        c.headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    out.window = SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  c.windowWidth, c.windowHeight, flags);
    if (!out.window) {
        Log::Error("window could not be created: {}", SDL_GetError());
        return false;
    }
    if (software) UseDriverFramebuffer();
    Uint32 rflags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (!software && !c.fps) rflags |= SDL_RENDERER_PRESENTVSYNC;
    out.renderer = SDL_CreateRenderer(out.window, -1, rflags);
    if (!out.renderer && !software) {
        Log::Warn("accelerated renderer unavailable ({}); using the software renderer",
                  SDL_GetError());
        UseDriverFramebuffer();
        out.renderer = SDL_CreateRenderer(out.window, -1, SDL_RENDERER_SOFTWARE);
    }
    // A renderer asked for by name (SDL_RENDER_DRIVER) is left as it is.
    if (out.renderer && !software && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) &&
        OnSoftwareGl(out.renderer)) {
        Log::Info("OpenGL draws on the CPU here; using SDL's software renderer");
        SDL_DestroyRenderer(out.renderer);
        UseDriverFramebuffer();
        out.renderer = SDL_CreateRenderer(out.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!out.renderer) {
        Log::Error("renderer could not be created: {}", SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(out.renderer, SDL_BLENDMODE_BLEND);
    out.sizePx = RendererSize(
        out.renderer, {static_cast<float>(c.windowWidth), static_cast<float>(c.windowHeight)});
    out.view = LandscapeView(out.sizePx);
    return true;
}

void CloseOutput(Output& out) {
    if (out.renderer) SDL_DestroyRenderer(out.renderer);
    if (out.window) SDL_DestroyWindow(out.window);
    out = {};
}

void RenderActive(SdlPainter& painter, const Output& out) {
    Scene* s = SceneManager::Get().active();
    if (!s) return;
    // The world first, then every canvas bottom first (the ad overlay is one).
    RenderScene(*s, painter);
    if (EventSystem* es = s->FindSystem<EventSystem>()) es->DrawAll(painter);
    DrawPortraitHint(painter, out);
}

std::string DefaultSaveDir(const AppHooks& hooks) {
    char* p = SDL_GetPrefPath(hooks.org.c_str(), hooks.app.c_str());
    std::string dir = p ? p : ".";
    SDL_free(p);
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

ReplayEvent ToReplay(const Input::InputEvent& e, int64_t frame, Vec2 outPx) {
    ReplayEvent r;
    r.frame = frame;
    switch (e.type) {
        case Input::InputEvent::PointerDown:
            r.kind = ReplayEvent::Kind::Down;
            break;
        case Input::InputEvent::PointerUp:
            r.kind = ReplayEvent::Kind::Up;
            break;
        case Input::InputEvent::PointerMove:
            r.kind = ReplayEvent::Kind::Move;
            break;
        case Input::InputEvent::KeyDown:
            r.kind = ReplayEvent::Kind::KeyDown;
            break;
        case Input::InputEvent::KeyUp:
            r.kind = ReplayEvent::Kind::KeyUp;
            break;
        case Input::InputEvent::Text:
            r.kind = ReplayEvent::Kind::Text;
            break;
    }
    r.pos = PixelsToReference(e.posPx, outPx);
    r.pointer = e.pointer;
    if (e.type == Input::InputEvent::KeyDown || e.type == Input::InputEvent::KeyUp)
        r.keyName = SDL_GetKeyName(static_cast<SDL_Keycode>(e.key));
    r.text = e.text;
    return r;
}

void Pause(bool paused) {
    // Leaving the app (phone home button, window minimised) must not lose a
    // frame of progress: commit and checkpoint now.
    Prefs::Commit();
    if (paused) Prefs::Checkpoint();
    Audio::PauseAll(paused);
    if (paused) Input::Reset();
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The frames of a run, one call of Frame() each: events, the frame's rules,
// drawing and presenting while the window can be seen, then pacing. While
// nothing can be seen (hidden, minimised, the app in the background) a call
// blocks on the next event instead, and the game's clock stands still.
class MainLoop {
public:
    MainLoop(const AppConfig& c, const AppHooks& hooks, Output& out, SdlPainter* painter,
             ScriptPlayer& player, ScriptRecorder& recorder)
        : m_c(c),
          m_hooks(hooks),
          m_out(out),
          m_painter(painter),
          m_player(player),
          m_recorder(recorder),
          m_pacer(c.fps ? static_cast<double>(*c.fps) : 0.0) {
        SDL_DisplayMode mode;
        if (out.window && SDL_GetWindowDisplayMode(out.window, &mode) == 0)
            m_pacer.SetDisplayHz(mode.refresh_rate);
        SDL_RendererInfo info;
        m_pacer.SetVsyncRequested(out.renderer && SDL_GetRendererInfo(out.renderer, &info) == 0 &&
                                  (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0);
        if (out.renderer && !c.headless)
            m_inFlight = std::make_unique<FramesInFlight>(out.renderer);
        m_last = std::chrono::steady_clock::now();
        if (!c.headless)
            Log::Info("frames paced to {:.0f} a second (30 in battery saving)",
                      1.0 / m_pacer.IntervalSec());
    }

    int64_t frame() const { return m_frame; }
    /// A screenshot the command line asked for could not be written.
    bool outputFailed() const { return m_outputFailed; }

    /// One frame, or one wait while nothing is seen; false once the run ends.
    bool Frame() {
        const double frameStart = SteadySeconds();
        const double period = m_lastFrameStart > 0.0 ? frameStart - m_lastFrameStart : 0.0;
        m_lastFrameStart = frameStart;
        m_events.clear();
        if (!PumpEvents()) return false;
        if (Unseen()) {
            // A browser calls no frames while its page is hidden; a wait there would spin.
            if (!FramesPacedByHost()) WaitWhileUnseen();
            return m_running;
        }
        ++m_frame;
        // The platform may report new insets at any time (a page resized without a
        // resize event for SDL): this frame lays out by the latest.
        ApplySafeArea(m_c, m_out);
        if (!m_c.replay.empty()) m_player.TakeFrame(m_frame, m_out.viewSize(), m_events);
        if (m_hooks.driveFrame) m_hooks.driveFrame(m_frame, m_out.viewSize(), m_events);
        if (m_recorder.isOpen()) {
            for (const auto& ev : m_events)
                m_recorder.Write(ToReplay(ev, m_frame, m_out.viewSize()), m_out.viewSize());
            m_recorder.Flush();
        }

        const float dt = NextDt();
        RunFrame(m_paused ? 0.f : dt, m_events);
        if (m_c.now && !m_paused) {
            m_clockCarrySec += dt;
            const auto whole = static_cast<int64_t>(m_clockCarrySec);
            Clock::Advance(whole);
            m_clockCarrySec -= static_cast<double>(whole);
        }
        SyncTextInput();

        // The player's quit (the back key's question) ends the run like a
        // closed window: this frame is drawn, then the store is committed.
        if (SceneManager::Get().quitRequested()) m_running = false;
        const bool lastFrame = (m_c.frames && m_frame >= *m_c.frames) || !m_running;
        Draw(lastFrame, period);
        if (lastFrame) return false;
        // The first frame is on screen: only now pay for opening the sound device and
        // decoding the first sounds, which start from their beginning a frame late.
        if (m_frame == 1) Audio::OpenDeferredDevice();
        Audio::Update();
        Pace(frameStart);
        return true;
    }

private:
    // Reads every waiting event; false on quit.
    bool PumpEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e);
        return m_running;
    }

    void Handle(const SDL_Event& e) {
        if (e.type == SDL_QUIT) m_running = false;
        if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND)
            m_background = true;
        if (e.type == SDL_APP_DIDENTERFOREGROUND) m_background = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Pause(false);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
            m_out.renderer) {
            m_out.sizePx = RendererSize(m_out.renderer, m_out.sizePx);
            AdoptOutput(m_out, m_c);
            if (m_painter) m_painter->SetViewport(m_out.view);
        }
        if (m_c.replay.empty())
            TranslateSdlEvent(e, {m_out.window, m_out.sizePx, m_out.view}, m_slots, m_events);
        UpdatePaused();
    }

    // Nothing of the window can be seen. A headless run has no window to see
    // and always runs.
    bool Unseen() const {
        if (m_c.headless || !m_out.window) return false;
        if (m_background) return true;
        const Uint32 f = SDL_GetWindowFlags(m_out.window);
        return (f & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
    }

    // Entering the unseen state pauses the game (the store flushed, sounds
    // held); leaving it resumes.
    void UpdatePaused() {
        const bool unseen = Unseen();
        if (unseen == m_paused) return;
        m_paused = unseen;
        Pause(unseen);
        // Input was forgotten: so are the fingers that held pointers.
        if (unseen) m_slots.Clear();
        if (!unseen) {
            // The time spent unseen is not frame time.
            m_last = std::chrono::steady_clock::now();
            m_pacer.Reset();
            m_lastFrameStart = 0.0;
        }
    }

    void WaitWhileUnseen() {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, static_cast<int>(FramePacer::kHiddenWaitSec * 1000.0)))
            Handle(e);
    }

    float NextDt() {
        float dt = kFixedStepSec;
        auto now = std::chrono::steady_clock::now();
        if (!m_c.headless)
            dt = std::min(kMaxFrameSec, std::chrono::duration<float>(now - m_last).count());
        if (m_frame == 1 && !m_c.headless) dt = kFixedStepSec;
        m_last = now;
        return dt;
    }

    void SyncTextInput() {
        if (Input::textInputWanted() == m_textInput) return;
        m_textInput = Input::textInputWanted();
        if (m_textInput) {
            Rect a = Input::textInputAreaPx();
            SDL_Rect r{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(a.w),
                       static_cast<int>(a.h)};
            SDL_SetTextInputRect(&r);
            SDL_StartTextInput();
            WebPage::ShowKeyboard(a);
        } else {
            SDL_StopTextInput();
            WebPage::HideKeyboard();
        }
    }

    void Draw(bool lastFrame, double framePeriodSec) {
        if (!m_painter) return;
        if (!m_c.headless) {
            RenderActive(*m_painter, m_out);
            if (lastFrame && !m_c.screenshot.empty())
                m_outputFailed |= !SaveScreenshot(m_out.renderer, m_c.screenshot);
            const double before = SteadySeconds();
            SDL_RenderPresent(m_out.renderer);
            m_pacer.OnPresent(SteadySeconds() - before, framePeriodSec);
            if (m_inFlight) m_inFlight->AfterPresent();
        } else if (lastFrame) {
            RenderActive(*m_painter, m_out);
            m_outputFailed |= !SaveScreenshot(m_out.renderer, m_c.screenshot);
        }
    }

    void Pace(double frameStart) {
        // The browser paces its frame callbacks itself (SDL_Delay would spin there).
        if (m_c.headless || FramesPacedByHost()) return;
        m_pacer.SetBattery(BatteryMode());
        const double sleep = m_pacer.SleepAfterFrame(frameStart, SteadySeconds());
        if (sleep >= 0.001) SDL_Delay(static_cast<Uint32>(sleep * 1000.0));
    }

    const AppConfig& m_c;
    const AppHooks& m_hooks;
    Output& m_out;
    SdlPainter* m_painter;
    ScriptPlayer& m_player;
    ScriptRecorder& m_recorder;
    FramePacer m_pacer;
    std::unique_ptr<FramesInFlight> m_inFlight;  // on an OpenGL renderer
    std::vector<Input::InputEvent> m_events;
    Input::PointerSlots m_slots;
    std::chrono::steady_clock::time_point m_last;
    double m_clockCarrySec = 0.0;
    double m_lastFrameStart = 0.0;
    int64_t m_frame = 0;
    bool m_running = true;
    bool m_outputFailed = false;
    bool m_paused = false;
    bool m_background = false;
    bool m_textInput = false;
};

// Everything a run keeps between its frames, on the heap: in a browser the frames are called
// back after RunApp's caller has returned.
struct RunState {
    RunState(const AppConfig& c, const AppHooks& h) : config(c), hooks(h) {}
    const AppConfig config;
    const AppHooks hooks;
    ReplayScript replay;
    std::unique_ptr<ScriptPlayer> player;
    ScriptRecorder recorder;
    Output out;
    std::unique_ptr<SdlPainter> painter;
    std::unique_ptr<MainLoop> loop;
    // A file the command line asked for that could not be written fails the run at its end.
    bool outputFailed = false;
};

// Quit: every committed frame is on disk; checkpoint and close cleanly.
int FinishRun(RunState& run) {
    const AppConfig& c = run.config;
    SceneManager& sm = SceneManager::Get();
    const int64_t frame = run.loop->frame();
    bool outputFailed = run.outputFailed || run.loop->outputFailed();
    if (!c.screenshot.empty() && run.painter && !(c.frames && frame >= *c.frames)) {
        RenderActive(*run.painter, run.out);
        outputFailed |= !SaveScreenshot(run.out.renderer, c.screenshot);
    }
    if (!c.dump.empty() && sm.active() && !WriteSceneDump(*sm.active(), frame, c.dump))
        outputFailed = true;
    run.recorder.Close();
    // A script that named a missing object fails the run, after it ran to the end.
    int status = c.replay.empty() ? 0 : run.player->EndRun(frame);
    if (run.hooks.endRun)
        if (int s = run.hooks.endRun(frame); s != 0) status = s;
    if (status == 0 && outputFailed) status = kOutputFailedExitCode;
    Prefs::Commit();
    sm.UnloadAll();
    // The scenes' sounds are stopped. Closing the device waits for SDL to drain
    // its buffers; that wait runs alongside the rest of the teardown.
    Audio::BeginShutdown();
    Prefs::Close();
    Ads::SetService(nullptr);
    run.loop.reset();
    run.painter.reset();
    CloseOutput(run.out);
    TTF_Quit();
    IMG_Quit();
    Audio::Shutdown();
    SDL_Quit();
    return status;
}
}  // namespace

Vec2 PixelsToReference(Vec2 px, Vec2 out) {
    float f = ScaleFor(out);
    if (f <= 0.f) return px;
    return {px.x / f, (out.y - px.y) / f};
}

Vec2 ReferenceToPixels(Vec2 ref, Vec2 out) {
    float f = ScaleFor(out);
    return {ref.x * f, out.y - ref.y * f};
}

int RunApp(const AppConfig& config, const AppHooks& hooks) {
    // A save command touches only the store: no window, no sound, no scene.
    if (!config.exportSave.empty() || !config.importSave.empty()) {
        const std::string saveDir = config.saveDir.empty() ? DefaultSaveDir(hooks) : config.saveDir;
        int status = 2;
        if (hooks.saveCommand)
            status = hooks.saveCommand(config, saveDir);
        else
            Log::Error("this program does not export or import saves");
        Prefs::Close();
        return status;
    }
    auto* run = new RunState(config, hooks);
    const AppConfig& c = run->config;
    WebPage::Attach();
    if (c.headless) {
        // No display and no sound device: set the drivers explicitly, or SDL
        // may try a GL or hardware path.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error("SDL could not start: {}", SDL_GetError());
        delete run;
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) Log::Error("SDL_ttf could not start: {}", TTF_GetError());

    // --now: the local clock starts there and runs on with the frames' time.
    if (c.now) Clock::SetFixed(*c.now);
    uint32_t seed = c.seed ? *c.seed : static_cast<uint32_t>(std::random_device{}());
    Random::InitState(seed);
    Resources::SetDataRoot(c.dataDir);
    Resources::SetAssetRoots({c.assetsDir, c.generatedAssetsDir});
    const std::string saveDir = c.saveDir.empty() ? DefaultSaveDir(hooks) : c.saveDir;
    Prefs::OpenFile(saveDir);
    // A window's sound device opens once the first frame is shown (below).
    if (c.headless)
        Audio::Init(false);
    else
        Audio::InitDeferred();
    {
        auto ads = std::make_unique<SimulatedAdService>();
        ads->SetPresenter(MakeAdOverlay());
        Ads::SetService(std::move(ads));
    }

    ReplayScript& replay = run->replay;
    if (!c.replay.empty() && !replay.Load(c.replay)) {
        Prefs::Close();
        SDL_Quit();
        delete run;
        return 2;
    }
    // Clicks by name and waits are resolved frame by frame (script_player.h).
    run->player = std::make_unique<ScriptPlayer>(replay, c.replay);
    ScriptRecorder& recorder = run->recorder;
    if (!c.record.empty() && !recorder.Open(c.record, c.recordClicks)) run->outputFailed = true;

    // Headless runs draw only when a screenshot is wanted, with the
    // software renderer on the offscreen driver.
    Output& out = run->out;
    bool wantOutput = !c.headless || !c.screenshot.empty();
    if (wantOutput && !OpenOutput(c, c.headless, out)) {
        Prefs::Close();
        SDL_Quit();
        delete run;
        return 1;
    }
    AdoptOutput(out, c);
    std::unique_ptr<SdlPainter>& painter = run->painter;
    if (out.renderer) {
        painter = std::make_unique<SdlPainter>(out.renderer, FindFont());
        painter->SetViewport(out.view);
        // Rasterising the SVGs of the first frame is most of a start's drawing; the disk
        // cache lets every start after the first skip it.
        const std::string cacheDir = c.cacheDir.empty() ? saveDir + "/cache" : c.cacheDir;
        painter->OpenRasterCache(cacheDir + "/pictures", kRasterCacheBytes);
    }

    if (hooks.registerContent) hooks.registerContent();
    SceneManager& sm = SceneManager::Get();
    sm.SetOnSceneChanged([](Scene&) { Prefs::Checkpoint(); });
    std::string first = c.scene.empty() ? hooks.firstScene : c.scene;
    if (!sm.Has(first)) {
        Log::Error("scene not found: \"{}\" (known: {})", first, fmt::join(sm.Names(), ", "));
        CloseOutput(out);
        Prefs::Close();
        SDL_Quit();
        delete run;
        return 2;
    }
    sm.LoadScene(first);

    SDL_StopTextInput();
    run->loop =
        std::make_unique<MainLoop>(c, run->hooks, out, painter.get(), *run->player, recorder);
    return DriveFrames([run] { return run->loop->Frame(); },
                       [run] {
                           const int status = FinishRun(*run);
                           delete run;
                           return status;
                       },
                       c.fps ? *c.fps : 0);
}

}  // namespace eng
