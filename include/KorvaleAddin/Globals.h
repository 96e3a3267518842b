#pragma once

#include <KorvaleAddin/korvaleaddin_export.h>

#include <QString>

/// \file
/// The edit buffer that the roster commands and the Edit Bot dialog share (Globals).

/**
 * The shared edit buffer through which the roster commands and the Edit Bot dialog
 * hand one bot record to each other. One pair for the whole process, shared by every
 * instance of the add-in.
 * @code
 * Globals::EditBotLine = "Bot0\tpl_blade.def\tstreet_blade";
 * Globals::GetBotField(1);   // "pl_blade.def"
 * @endcode
 */
namespace KorvaleAddin::Globals {

/// The bot record (name, model, skin, accuracy joined by tabs) that the dialog works on.
KORVALEADDIN_EXPORT extern QString EditBotLine;
/// Set by the dialog's Cancel; cleared by a roster command before it opens the dialog.
KORVALEADDIN_EXPORT extern bool EditCancelled;

/// Field n (0 for the name) of EditBotLine; the last field when the record has fewer.
KORVALEADDIN_EXPORT QString GetBotField(qint16 n);

} // namespace KorvaleAddin::Globals
