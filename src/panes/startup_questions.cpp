/*
 * Supplies the search for the game with three functions that show dialogs. They translate captions
 * and messages and turn a cancelled question into a plain value: -1 for a choice, an empty path
 * for a folder.
 */
#include "panes/startup_questions.h"

#include "panes/prompts.h"
#include "view/wx_text.h"

namespace lumbrix {
namespace {

// The choices themselves are shown untranslated, and the result is an index into them.
int Choose(const char* message, const char* caption, const std::vector<std::string>& choices)
{
    std::vector<wxString> labels;
    labels.reserve(choices.size());
    for (const std::string& choice : choices)
        labels.push_back(ToWx(choice));
    return AskChoice(wxGetTranslation(caption), wxGetTranslation(message), labels).value_or(-1);
}

fs::path ChooseFolder(const char* message, const fs::path& start)
{
    return AskFolder(wxGetTranslation(message), start).value_or(fs::path());
}

void ShowError(const char* message, const char* caption)
{
    ShowMessage(wxGetTranslation(caption), wxGetTranslation(message), MessageIcon::Error);
}

} // namespace

StartupQuestions PromptedQuestions()
{
    return {Choose, ChooseFolder, ShowError};
}

} // namespace lumbrix
