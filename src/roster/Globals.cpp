/*
 * Keeps the record and cancel flag that RosterCommands and its editor exchange.
 */
#include <KorvaleAddin/Globals.h>

#include "BotRecord.h"

namespace KorvaleAddin::Globals {

QString EditBotLine;
bool EditCancelled = false;

QString GetBotField(qint16 n)
{
    return BotRecord::Field(EditBotLine, n);
}

} // namespace KorvaleAddin::Globals
