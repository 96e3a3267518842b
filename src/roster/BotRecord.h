#pragma once

#include <QString>

// A bot record is one roster line: name, model, skin and accuracy separated by single tabs.
namespace KorvaleAddin::BotRecord {

/// Field n of record (0 for the name); the last field when the record has fewer than n + 1.
QString Field(const QString &record, int n);

/// Every run of blanks, tabs and line breaks becomes one tab, so a record stays one line
/// of the roster file whatever separators it was typed or read with.
QString Normalised(QString record);

/// The record that Add proposes for a list of count bots: "Bot<count>", the default model
/// and skin.
QString Proposed(int count);

} // namespace KorvaleAddin::BotRecord
