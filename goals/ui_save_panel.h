#pragma once
// The user panel's save page: the current save's summary, "导出存档" (the
// save code to the clipboard and, on the desktop, to a file beside the
// store), "导入存档" (a code from the clipboard, or that file, shown beside
// the current save before anything changes: 覆盖当前存档 / 取消; a code that
// does not read is refused with one message) and "统计", the lifetime
// statistics.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "frame/save_code.h"

class UISavePanel : public eng::Behaviour {
public:
    /// The user panel's normal page, hidden while a page of this one shows.
    eng::Ref<eng::GameObject> NPanel;
    /// The pages: the save page, the import preview, the refusal, the statistics.
    eng::Ref<eng::GameObject> SavePage;
    eng::Ref<eng::GameObject> PreviewPage;
    eng::Ref<eng::GameObject> RefusedPage;
    eng::Ref<eng::GameObject> StatsPage;
    /// The current save's summary on the save page, and what the last press did.
    eng::Ref<eng::Text> CurrentSummary;
    eng::Ref<eng::Text> StatusText;
    /// The preview's two columns.
    eng::Ref<eng::Text> PreviewCurrent;
    eng::Ref<eng::Text> PreviewIncoming;
    /// Why the code was refused.
    eng::Ref<eng::Text> RefusedText;
    /// The statistics page: one label and one value per statistic.
    std::vector<eng::Ref<eng::Text>> StatLabels;
    std::vector<eng::Ref<eng::Text>> StatValues;
    /// Where the code file goes ("" = no file: a phone's store is out of the
    /// player's reach). The builder sets it beside the store on the desktop.
    std::string codeFile;

    static constexpr const char* kCopiedText = "存档码已复制到剪贴板";
    static constexpr const char* kNothingToImport = "请先复制存档码，再点“导入存档”";

    /// Shows the save page over the normal page.
    void Open();
    /// Back to the user panel's normal page.
    void Back();
    /// The save code to the clipboard (and the file).
    void Export();
    /// Reads a code and shows the preview, or the refusal.
    void Import();
    /// Replaces the save by the previewed one and starts the main scene again.
    void ConfirmImport();
    /// Back to the save page; nothing changed.
    void CancelImport();
    /// The statistics page, its lines filled from the lifetime tallies.
    void OpenStats();
    /// Back to the save page.
    void CloseStats();

    /// The user panel closed: its next opening starts on the normal page.
    void OnDisable() override;

    /// The lines the summary columns show.
    static std::string SummaryText(const savecode::Summary& s);

private:
    void ShowOnly(const eng::Ref<eng::GameObject>& page);
    /// The code to import: the clipboard's, else the file's; "" when neither holds text.
    std::string IncomingCode() const;

    std::optional<savecode::Decoded> m_incoming;
};
