#pragma once
// The diamond draw: a wheel of 16 cells. One draw costs a diamond; a
// highlight runs one full turn plus the winning cell, each step a
// millisecond slower than the last and at most one a frame, and the winning
// cell's outcome is applied at once and announced by a 4 s tip. The battle
// waits while the panel is open. An info page lists the chance of every
// outcome, counted from the wheel's own table.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class PPController;

class UIDiamondDraw : public eng::Behaviour {
public:
    /// The hero, for the prizes that heal or repair (set by the scene builder).
    eng::Ref<PPController> pController;
    /// Starts a draw; child 0 a text, child 1 an image, child 2 a text.
    eng::Ref<eng::Button> LotteryBtn;
    /// Shown instead of LotteryBtn while the player has no diamonds.
    eng::Ref<eng::GameObject> LotteryBtnError;
    /// The cells in running order; child 0 of each is its label.
    std::vector<eng::Ref<eng::GameObject>> drawLists;
    /// Label of each outcome code, at index code - 1.
    std::vector<std::string> drawStringTex;
    /// Outcome code of each cell.
    std::vector<int> drawIntValue;
    /// The highlight, moved from cell to cell.
    eng::Ref<eng::GameObject> seleteImage;
    /// Closes the panel; hidden while the wheel runs.
    eng::Ref<eng::Button> CloseBtn;
    /// Interval before the highlight's next step, and seconds since its last.
    float drawsTimer = 0.02f;
    float timer = 0;
    bool isLottery = false;
    /// The cell under the highlight, steps made, the winning cell.
    int index = 0;
    int endTime = 0;
    int endValue = 0;
    /// The random amount of the last outcome.
    float Tsvalue = 0;

    // --- ours: the cells' pictures, the balance, the odds page, the sounds ---
    /// The diamonds the player holds, shown on the wheel (the card covers the
    /// balances at the top of the screen).
    eng::Ref<eng::Text> diamondText;
    /// Picture of each outcome code at index code - 1; a cell's child 1 shows it.
    std::vector<std::string> drawIconTex;
    /// What each outcome does, at index code - 1, for the odds page.
    std::vector<std::string> drawDescTex;
    /// The odds page and its rows (each: child 0 icon, child 1 label, child 2
    /// description, child 3 chance); rows beyond the wheel's codes are hidden.
    eng::Ref<eng::GameObject> oddsPanel;
    std::vector<eng::Ref<eng::GameObject>> oddsRows;
    /// Row height of the odds page, reference units.
    float oddsRowStep = 48.f;
    /// A tick each step, a fanfare on a gain, a groan on a loss, a fizzle on nothing.
    eng::Ref<eng::AudioSource> tickSound;
    eng::Ref<eng::AudioSource> winSound;
    eng::Ref<eng::AudioSource> loseSound;
    eng::Ref<eng::AudioSource> nothingSound;

    /// Writes the built-in table into drawIntValue and labels the cells.
    void Init();
    /// Shows LotteryBtn while the saved diamonds are above 0, else LotteryBtnError.
    void UpdatePanel();
    /// Spends a diamond and starts the wheel towards a random cell.
    void Lottery();
    /// Hides the panel and resumes the battle.
    void CloseAllWindows();
    /// Puts the highlight over cell `index`.
    void UpdateSelecetImage();
    /// Applies outcome `code` and shows its tip (any other code does nothing).
    void ApplyOutcome(int code);
    /// Fills the odds page from drawIntValue and shows it / hides it.
    void OpenOdds();
    /// Hides the odds page; the draw page stays.
    void CloseOdds();

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void ShowDiamonds();
    void PlayEffect(const eng::Ref<eng::AudioSource>& source);
    void Tip(const std::string& text);
};
