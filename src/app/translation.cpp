#include "app/translation.h"

#include "data/locales.h"
#include "view/wx_text.h"

#include <locale.h>
#include <wx/arrstr.h>
#include <wx/filefn.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <clocale>

namespace lumbrix {
namespace {

struct Language {
    /// The catalogue's language, as wxWidgets names it.
    const char* tag;
    /// The system's locale of the language, whose words GTK takes for its own texts.
    const char* systemLocale;
};

/// In the order of `ArchiveLocaleCodes`.
constexpr std::array<Language, LanguageCount> Languages{{
    {"en", "en_US.UTF-8"},
    {"ko", "ko_KR.UTF-8"},
    {"fr", "fr_FR.UTF-8"},
    {"de", "de_DE.UTF-8"},
    {"zh_CN", "zh_CN.UTF-8"},
    {"zh_TW", "zh_TW.UTF-8"},
    {"es", "es_ES.UTF-8"},
    {"ru", "ru_RU.UTF-8"},
}};

/// The library's own loader wants a folder for each language. Ours is a file of the working
/// folder, and wxWidgets' own is where the system installed that library.
class CatalogueFile final : public wxTranslationsLoader {
public:
    CatalogueFile(fs::path file, const char* ownDomain, const char* languageTag)
        : path(std::move(file)), domain(ownDomain), tag(languageTag)
    {
    }

    wxMsgCatalog* LoadCatalog(const wxString& name, const wxString& language) override
    {
        const wxString file = name == domain ? ToWx(path)
                                             : wxGetInstallPrefix() + "/share/locale/" + language +
                                                   "/LC_MESSAGES/" + name + ".mo";
        return wxFileExists(file) ? wxMsgCatalog::CreateFromFile(file, name) : nullptr;
    }

    wxArrayString GetAvailableTranslations(const wxString& /*domain*/) const override
    {
        return {1, &tag};
    }

private:
    fs::path path;
    wxString domain;
    wxString tag;
};

/// GTK's buttons and dialogs speak the language of the C library's locale, which wxWidgets leaves
/// at "C". Only the GUI thread takes the interface's, since other threads may be using the locale
/// meanwhile; the numbers keep theirs, for the point that the files need.
void UseSystemLocale(const char* name)
{
    static locale_t inUse = nullptr;
    const locale_t base = duplocale(LC_GLOBAL_LOCALE);
    const locale_t chosen = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, name, base);
    if (chosen == nullptr) {
        freelocale(base);
        return;
    }
    uselocale(chosen);
    if (inUse != nullptr)
        freelocale(inUse);
    inUse = chosen;
}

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
    const Language& chosen = Languages[language];
    translations->SetLoader(new CatalogueFile(path, LocaleCode(language), chosen.tag));
    translations->SetLanguage(chosen.tag);
    // The catalogue added last is searched first, so our words stand above wxWidgets' own.
    translations->AddStdCatalog();
    translations->AddCatalog(LocaleCode(language));
    UseSystemLocale(chosen.systemLocale);
}

} // namespace lumbrix
