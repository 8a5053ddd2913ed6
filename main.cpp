// The game's entry point: parse the command line, register the scenes, run
// (or let the autoplay bot play).

#include <cstdio>
#include <memory>

#include "engine/app/app.h"
#include "frame/save_transfer.h"
#include "goals/developer_panel.h"
#include "scenes/scenes.h"
#include "tools/autoplay/autoplay_bot.h"
#include "tools/autoplay/balance_report.h"

// Builds the app configuration, lets the command line change it, and passes it to the engine with
// a set of hooks. If parsing yields a code, the program ends with it before any hook is set. When
// an autoplay policy is named, one hook passes each frame's events to a bot and another closes the
// optional report. Those hooks hold references to locals of main, so the bot and the report must
// outlive the RunApp call.
int main(int argc, char** argv) {
    eng::AppConfig config;
    config.title = "挂机勇者";
    config.dataDir = IDLE_SOURCE_DIR "/data";
    config.assetsDir = IDLE_SOURCE_DIR "/assets";
    config.generatedAssetsDir = IDLE_BINARY_DIR "/assets";
    if (auto code = eng::ParseCommandLine(argc, argv, config)) return *code;
    goals::SetDeveloperMode(config.developer);
    eng::AppHooks hooks;
    hooks.registerContent = scenes::RegisterAll;
    hooks.firstScene = scenes::kFirstScene;
    hooks.org = "idlebattle";
    hooks.app = "idle-battle";

    // Declared before the bot, which is handed a plain pointer to it, so the bot is destroyed
    // first.
    std::unique_ptr<autoplay::BalanceReport> report;
    std::unique_ptr<autoplay::Bot> bot;
    if (!config.autoplay.empty()) {
        auto policy = autoplay::ParsePolicy(config.autoplay);
        if (!policy) {
            std::fprintf(stderr, "--autoplay: unknown policy \"%s\" (known: %s)\n",
                         config.autoplay.c_str(), autoplay::PolicyNames());
            return 2;
        }
        if (!config.report.empty()) {
            report = std::make_unique<autoplay::BalanceReport>(
                config.report, std::string(autoplay::PolicyName(*policy)) + ", seed " +
                                   std::to_string(config.seed.value_or(0)));
            if (!report->ok()) return 1;
        }
        bot = std::make_unique<autoplay::Bot>(*policy, report.get());
        hooks.driveFrame = [&bot](int64_t frame, eng::Vec2 outPx,
                                  std::vector<eng::Input::InputEvent>& events) {
            bot->TakeFrame(frame, outPx, events);
        };
        hooks.endRun = [&report](int64_t lastFrame) {
            // Gives 1 only when a report exists and cannot be finished; a run without one gives 0.
            return report && !report->Finish(lastFrame) ? 1 : 0;
        };
    }
    hooks.saveCommand = savecode::RunSaveCommand;
    return eng::RunApp(config, hooks);
}
