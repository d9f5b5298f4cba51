#include "app/translation.h"

#include "data/locales.h"
#include "view/wx_text.h"

#include <wx/arrstr.h>
#include <wx/translation.h>

namespace lumbrix {
namespace {

/// In the order of `ArchiveLocaleCodes`.
constexpr std::array<const char*, LanguageCount> LanguageTags{"en",    "ko",    "fr", "de",
                                                              "zh_CN", "zh_TW", "es", "ru"};

/// The library's own loader wants a folder for each language.
class CatalogueFile final : public wxTranslationsLoader {
public:
    CatalogueFile(fs::path file, const char* languageTag) : path(std::move(file)), tag(languageTag)
    {
    }

    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& /*language*/) override
    {
        return wxMsgCatalog::CreateFromFile(ToWx(path), domain);
    }

    wxArrayString GetAvailableTranslations(const wxString& /*domain*/) const override
    {
        return {1, &tag};
    }

private:
    fs::path path;
    wxString tag;
};

} // namespace

void LoadTranslation(int language)
{
    if (language < 0 || language >= LanguageCount)
        return;
    const fs::path path = fs::path("mo") / (std::string(LocaleCode(language)) + ".mo");
    if (!IsFile(path))
        return;

    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    translations->SetLoader(new CatalogueFile(path, LanguageTags[language]));
    translations->SetLanguage(LanguageTags[language]);
    translations->AddCatalog(LocaleCode(language));
}

} // namespace lumbrix
