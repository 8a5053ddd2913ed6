// The game's entry point: parse the command line, register the scenes, run.

#include "engine/app/app.h"
#include "goals/developer_panel.h"
#include "scenes/scenes.h"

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
    return eng::RunApp(config, hooks);
}
