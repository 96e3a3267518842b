#pragma once

#include <QString>
#include <optional>

// The number box's rules for its text, kept apart from the widget so that they are
// checked without a window.
namespace KorvaleAddin::NumberText {

/**
 * The text's leading number (0 when it has none) in the shortest plain decimal:
 * "007" → "7", "12abc" → "12", "abc" → "0", "2.50" → "2.5", ".5" → "0.5", "-0" → "0".
 * Fractions keep the digits that tell their double apart ("1.23456789012345678" →
 * "1.2345678901234568"), tiny numbers become "0" and large ones are written out in full.
 * Nothing when the number is too large for a double ("1e999"), so that the caller keeps
 * the number it had.
 */
std::optional<QString> Normalised(const QString &text);

} // namespace KorvaleAddin::NumberText
