#pragma once

/// \file
/// The ranges of the page's options that a launcher may set by settings key, as the page
/// publishes them.

/**
 * The whole numbers that the page's options take, by the keys of its settings
 * (TaLmIrE::SetOption, AddinPageAccess::SetOption): a launcher's own command line can refuse
 * a value with them before the page is made. A check state ("Use Mod", "AutoSkill", "Arena",
 * "Random", "LastMan") is 0 or 1.
 * @since 0.2.0
 */
namespace KorvaleAddin::PageOptions {

/// "Skill", the bot skill: its lowest value.
inline constexpr int kLowestSkill = 0;
/// "Skill", the bot skill: its highest value.
inline constexpr int kHighestSkill = 10;
/// "NumBots", the number of bots: its lowest value. The page's number box keeps a number
/// beyond the range within it.
inline constexpr int kFewestBots = 0;
/// "NumBots", the number of bots: its highest value.
inline constexpr int kMostBots = 255;

} // namespace KorvaleAddin::PageOptions
