#pragma once

#include <QString>

// A bot record is one roster line: name, model, skin and accuracy separated by single tabs.
namespace KorvaleAddin::BotRecord {

/// Field n of record (0 for the name); the last field when the record has fewer than n + 1.
QString Field(const QString &record, int n);

/// Every run of blanks, tabs and line breaks becomes one tab, so a record stays one line
/// of the roster file whatever separators it was typed or read with.
QString Normalised(QString record);

/// Normalises the characters from first to last (bytes of the 8-bit roster file or UTF-16
/// units, as every separator is ASCII) into out, which may be first, as the outcome is
/// never longer; returns the end of what it wrote.
template <typename Char> Char *Normalise(const Char *first, const Char *last, Char *out)
{
    bool inSeparator = false;
    for (; first != last; ++first) {
        const Char c = *first;
        const bool separator = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (!separator)
            *out++ = c;
        else if (!inSeparator)
            *out++ = '\t';
        inSeparator = separator;
    }
    return out;
}

/// The record that Add proposes for a list of count bots: "Bot<count>", the default model
/// and skin.
QString Proposed(int count);

} // namespace KorvaleAddin::BotRecord
