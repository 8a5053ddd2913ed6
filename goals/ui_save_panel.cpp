/*
 * Moves a whole save out of and into the game as a text code, and shows summaries and statistics.
 * Export encodes the store to the clipboard and perhaps a file. Import decodes a code into
 * m_incoming and previews it without touching the store; ConfirmImport alone writes it, while
 * CancelImport and Back drop it. ShowOnly switches between the pages.
 */
#include "goals/ui_save_panel.h"

#include <fmt/format.h>

#include "engine/app/clipboard.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "frame/lifetime_stats.h"
#include "frame/sava_manager.h"
#include "frame/save_transfer.h"

using namespace eng;

namespace {
void SetActive(const Ref<GameObject>& r, bool on) {
    if (GameObject* go = r.Get()) go->SetActive(on);
}
void SetText(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.Get()) text->text = s;
}
}  // namespace

std::string UISavePanel::SummaryText(const savecode::Summary& s) {
    return fmt::format("等级  {}\n金币  {}\n钻石  {}\n魂石  {}\n守护神  {}\n历练  {}\n击杀  {}\n{}",
                       s.level, s.coin, s.diamond, s.soulStone, s.pets, s.trainings, s.kills,
                       s.created.empty() ? "尚未注册" : "注册 " + s.created);
}

// Compares the objects the Refs point at, so `page` has to be one of the four listed; anything
// else would leave them all hidden, with NPanel hidden too.
void UISavePanel::ShowOnly(const Ref<GameObject>& page) {
    SetActive(NPanel, false);
    for (const Ref<GameObject>* p : {&SavePage, &PreviewPage, &RefusedPage, &StatsPage})
        SetActive(*p, p->Get() == page.Get());
}

void UISavePanel::Open() {
    ShowOnly(SavePage);
    SetText(CurrentSummary, SummaryText(savecode::Summarise(savecode::StoreRows())));
    SetText(StatusText, "");
}

void UISavePanel::Back() {
    for (const Ref<GameObject>* p : {&SavePage, &PreviewPage, &RefusedPage, &StatsPage})
        SetActive(*p, false);
    SetActive(NPanel, true);
    m_incoming.reset();
}

// Back also drops a previewed save, so it cannot be confirmed after the panel is reopened.
void UISavePanel::OnDisable() {
    Back();
}

void UISavePanel::Export() {
    const std::string code = savecode::ExportStore();
    Clipboard::SetText(code);
    std::string status = kCopiedText;
    if (!codeFile.empty()) {
        // An empty error means the file was written. A failure is only logged, since the clipboard
        // already holds the code; the status then leaves out the file.
        if (std::string error = savecode::WriteCodeFile(codeFile, code); error.empty()) {
            status += "，并保存为 " + std::string(savecode::kExportFileName);
        } else {
            Log::Warn("save page: {}", error);
        }
    }
    Log::Info("save page: exported {} characters", code.size());
    SetText(StatusText, status);
}

// The prefix may stand anywhere in the clipboard text, so a code copied with words around it still
// counts. With "hello" on the clipboard, a readable file wins; without one, "hello" is returned
// and goes to Decode.
std::string UISavePanel::IncomingCode() const {
    const std::string pasted = Clipboard::GetText();
    // A code on the clipboard wins; other text there only counts when there is no file.
    if (pasted.find(savecode::kPrefix) != std::string::npos) return pasted;
    if (!codeFile.empty())
        if (std::optional<std::string> text = savecode::ReadCodeFile(codeFile)) return *text;
    return pasted;
}

void UISavePanel::Import() {
    const std::string code = IncomingCode();
    // Blank text gets a hint on the save page instead of the refusal page.
    if (code.find_first_not_of(" \t\r\n") == std::string::npos) {
        SetText(StatusText, kNothingToImport);
        return;
    }
    savecode::DecodeResult r = savecode::Decode(code);
    if (!r.save) {
        Log::Info("save page: import refused: {}", savecode::RefusalLog(r.refusal));
        SetText(RefusedText, savecode::RefusalText(r.refusal));
        ShowOnly(RefusedPage);
        return;
    }
    SetText(PreviewCurrent, SummaryText(savecode::Summarise(savecode::StoreRows())));
    // The summary is read before the move below, which hands the decoded save to m_incoming.
    SetText(PreviewIncoming, SummaryText(r.save->summary));
    m_incoming = std::move(r.save);
    ShowOnly(PreviewPage);
}

void UISavePanel::ConfirmImport() {
    // Only a save shown on the preview may replace the current one.
    GameObject* page = PreviewPage.Get();
    if (!m_incoming || !page || !page->activeInHierarchy()) return;
    // On failure m_incoming stays set, but the refusal page hides the preview, so the check above
    // blocks another confirmation until a new import.
    if (!SavaManager::ReplaceStore(m_incoming->rows)) {
        SetText(RefusedText, "存档写入失败，当前存档未改变");
        ShowOnly(RefusedPage);
        return;
    }
    m_incoming.reset();
    // The record follows at once, so nothing that writes before the scene
    // starts over can put an old value into the new store; the main scene
    // then starts over and loads it once more.
    if (SavaManager* keeper = SavaManager::_instance.Get()) keeper->Init();
    SceneManager::Get().LoadScene(gameObject()->scene()->name());
}

void UISavePanel::CancelImport() {
    m_incoming.reset();
    Open();
}

void UISavePanel::OpenStats() {
    const std::vector<stats::Line> lines = stats::Lines();
    // Rows beyond the last statistic are blanked: with 10 rows and 8 lines, rows 8 and 9 become
    // empty. Lines beyond the last row are not shown.
    for (size_t i = 0; i < StatLabels.size() && i < StatValues.size(); ++i) {
        SetText(StatLabels[i], i < lines.size() ? lines[i].label : "");
        SetText(StatValues[i], i < lines.size() ? lines[i].value : "");
    }
    ShowOnly(StatsPage);
}

void UISavePanel::CloseStats() {
    Open();
}
