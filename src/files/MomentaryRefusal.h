#pragma once

#include <QString>
#include <functional>

// On Windows a file that another program has open without sharing it, or is renaming over, is
// refused for a moment ("Sharing violation", "Access denied"): two launchers of one mod that
// read and save at once meet it. The calls that can meet it are tried again for a short while,
// as Windows programs commonly do; past that the refusal stands, as it is.
namespace KorvaleAddin::MomentaryRefusal {

/// Runs attempt, which returns why it failed or an empty text, until it succeeds, fails for
/// another reason than such a refusal, or about a second has passed; returns its last reason.
/// Elsewhere than on Windows, attempt runs once.
QString Retried(const std::function<QString()> &attempt);

} // namespace KorvaleAddin::MomentaryRefusal
