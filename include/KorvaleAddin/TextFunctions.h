#pragma once

#include <KorvaleAddin/korvaleaddin_export.h>

#include <QString>

/// \file
/// ReplaceText, of the module TextFunctions.

/// The text procedures of the module TextFunctions.
namespace KorvaleAddin::TextFunctions {

/**
 * Replaces every occurrence of find (searched without regard to case) by replacement.
 *
 * Each search starts again at the beginning, so an occurrence formed by a replacement
 * is replaced too: replacing two tabs by one collapses any run of tabs. The text comes
 * back unchanged when it does not hold find, when find and replacement differ only in
 * case, or when replacement itself holds find (the pre-checks use WildcardMatch).
 * Throws Error (InvalidPatternString) when find is no pattern (an unclosed "["), and
 * Error (Overflow) when replacements keep creating occurrences so that the text grows past
 * its length times the replacement's length (and past 2^20 characters).
 * @code
 * ReplaceText("Hello", "L", "x");   // "Hexxo"
 * @endcode
 */
KORVALEADDIN_EXPORT QString ReplaceText(QString text, const QString &find,
                                        const QString &replacement);

} // namespace KorvaleAddin::TextFunctions
