// Loading the page's options from a store that holds arbitrary texts, as LoadData does.
#include "FuzzInput.h"

#include "addin/BotOptions.h"
#include "addin/OptionsPanel.h"
#include "addin/OptionsSettings.h"
#include "common/Numbers.h"
#include "store/SettingsStore.h"

#include <QMap>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

using namespace KorvaleAddin;
using namespace KorvaleFuzz;

namespace {

const std::array<QString, 8> kKeys = {QStringLiteral("ModDir"),    QStringLiteral("Use Mod"),
                                      QStringLiteral("Skill"),     QStringLiteral("NumBots"),
                                      QStringLiteral("AutoSkill"), QStringLiteral("Arena"),
                                      QStringLiteral("LastMan"),   QStringLiteral("Random")};
const QString kApplication = QStringLiteral("Korvale\\Addin\\Talmire");
const QString kSection = QStringLiteral("Settings");

/// The options in memory, one text per key.
class MemoryStore : public SettingsStore
{
public:
    QString GetSetting(const QString &application, const QString &section, const QString &key,
                       const QString &defaultValue) const override
    {
        FUZZ_CHECK(application == kApplication && section == kSection);
        return texts.value(key, defaultValue);
    }
    void SaveSetting(const QString &application, const QString &section, const QString &key,
                     const QString &value) override
    {
        FUZZ_CHECK(application == kApplication && section == kSection);
        texts.insert(key, value);
    }

    QMap<QString, QString> texts;
};

/// A page of option controls on a surface of its own.
struct Page
{
    Page() : panel(surface) {}

    MemoryStore Saved() const
    {
        MemoryStore store;
        OptionsSettings::Save(store, panel.Options());
        return store;
    }

    /// Loads store as LoadData does: what was read before a refused value is shown too.
    std::optional<Error> Load(const SettingsStore &store)
    {
        BotOptions options = panel.Options();
        const std::optional<Error> refused = OptionsSettings::Load(store, options);
        panel.Show(options);
        return refused;
    }

    QWidget surface;
    OptionsPanel panel;
};

// A stored text that no control takes ends the load with one of these.
const std::initializer_list<int> kRefusals = {ErrorNumber::TypeMismatch, ErrorNumber::Overflow,
                                              ErrorNumber::InvalidPropertyValue};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    MemoryStore store;
    for (const QString &key : kKeys) {
        if (input.ConsumeBool())
            store.texts.insert(key, TakeText(input, 32));
    }

    const MemoryStore defaults = Page().Saved();
    Page page;
    const bool loaded = Completes(kRefusals, [&] {
        if (const std::optional<Error> refused = page.Load(store))
            throw *refused;
    });
    const MemoryStore saved = page.Saved();
    if (loaded) {
        for (const QString &key : kKeys) {
            if (!store.texts.contains(key))
                FUZZ_CHECK(saved.texts[key] == defaults.texts[key]);
        }
        if (store.texts.contains(kKeys[0]))
            FUZZ_CHECK(saved.texts[kKeys[0]] == store.texts[kKeys[0]]);
        for (const QString &key : {kKeys[1], kKeys[4], kKeys[5], kKeys[6], kKeys[7]}) {
            if (store.texts.contains(key))
                FUZZ_CHECK(saved.texts[key] ==
                           Numbers::PlainDecimal(Numbers::ToInt16(store.texts[key])));
        }
    }

    // Whatever a page saves, loaded or half loaded, another page loads and saves alike.
    Page again;
    FUZZ_CHECK(!again.Load(saved));
    FUZZ_CHECK(again.Saved().texts == saved.texts);
    return 0;
}
