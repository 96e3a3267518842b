#pragma once

#include <KorvaleAddin/Error.h>

#include <optional>

namespace KorvaleAddin {

struct BotOptions;
class SettingsStore;

// The page's options in the user's settings store, under the application
// "Korvale\Addin\Talmire", section "Settings", one text per option.
namespace OptionsSettings {

/// Stores every option, in the store's key order.
void Save(SettingsStore &store, const BotOptions &options);

/// Reads every stored option into options; an option that is not stored keeps its value.
/// The first error ends the load and is returned: a stored text that is not a number, or
/// that is out of its option's range, gives one naming the key. The options read before it
/// stay read.
std::optional<Error> Load(const SettingsStore &store, BotOptions &options);

/// text as the mod folder takes it, from a member, the saved properties or the store. Throws
/// Error (InvalidPropertyValue) when it holds a NUL character: the roster file's path would
/// end there where the system opens it, in another folder or at another file.
QString CheckedModFolder(const QString &text);

/// Reads text into the option that key names, as Load reads a stored text: a text that the
/// option refuses gives the same error, and the option keeps its value. An unknown key is
/// an Error (InvalidProcedureCall).
void Take(const QString &key, const QString &text, BotOptions &options);

} // namespace OptionsSettings
} // namespace KorvaleAddin
