#pragma once

namespace KorvaleAddin {

class OptionsPanel;
class SettingsStore;

// The page's options in the user's settings store, under the application
// "Korvale\Addin\Talmire", section "Settings", one text per option.
namespace OptionsSettings {

/// Stores every option, in the store's key order.
void Save(SettingsStore &store, const OptionsPanel &panel);

/// Puts every stored option back into its control; an option that is not stored stays
/// as it is. A stored text that is not a number, or that its control refuses, ends the
/// load with an Error naming the key; the options read before it stay loaded.
void Load(const SettingsStore &store, OptionsPanel &panel);

} // namespace OptionsSettings
} // namespace KorvaleAddin
