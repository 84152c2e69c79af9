/*
 * Gives each interface text a compile-time name, so a mistyped constant stops the build where a
 * mistyped string would not. Every constant views a string literal, which lives for the whole run,
 * so a key can be passed and kept without owning memory. The constants feed two arrays at the end:
 * allTextKeys, the main catalogue, and spokenTextKeys, a smaller set beside it. Every key belongs
 * to exactly one of them, and the size of the catalogue is checked at compile time. A new key
 * therefore needs a constant, a place in one array and, for the catalogue, a higher count.
 */
#pragma once

#include <array>
#include <string_view>

// Every text the interface shows is looked up by one of these keys; views use only these
// names, and the translation files are checked against `allTextKeys`.
namespace dovrinel::text_keys {

// Setup screen
inline constexpr std::string_view appTitle = "app_title";
// Each string is the constant's name in lower case with underscores between the words: bankAmount
// gives "bank_amount". The string is what the lookup uses, so the compiler follows a renamed
// constant, but a changed string must be changed in the translation files as well.
inline constexpr std::string_view bankAmount = "bank_amount";
inline constexpr std::string_view startGame = "start_game";
inline constexpr std::string_view language = "language";

// Game table
inline constexpr std::string_view bank = "bank";
// This is also the name of the standard rounding function. Write text_keys::round where it is
// used: bringing the whole namespace into scope can make the plain name ambiguous or hide the
// function. The other one-word keys, such as stop, sum and hidden, can collide with local names in
// the same way.
inline constexpr std::string_view round = "round";
inline constexpr std::string_view drawCard = "draw_card";
inline constexpr std::string_view stop = "stop";
inline constexpr std::string_view dealerCards = "dealer_cards";
inline constexpr std::string_view hidden = "hidden";
inline constexpr std::string_view dealerThinking = "dealer_thinking";
inline constexpr std::string_view yourCards = "your_cards";
inline constexpr std::string_view elvarun = "elvarun";
inline constexpr std::string_view sum = "sum";
// The bet, the bank and the round each have a second key with "spoken" in front, such as
// spokenBet. They are separate entries, so rewording this text leaves the spoken one as it was.
inline constexpr std::string_view bet = "bet";
inline constexpr std::string_view clearBet = "clear_bet";

// Round result and game over
inline constexpr std::string_view instantWin = "instant_win";
inline constexpr std::string_view youWin = "you_win";
inline constexpr std::string_view dealerBusted = "dealer_busted";
// The player's key is plain "bust" while the dealer's is "dealer_busted", and the statistics use
// "stats_player_bust" and "stats_dealer_bust". The forms differ, so use the constants rather than
// building one string from another.
inline constexpr std::string_view bust = "bust";
inline constexpr std::string_view dealerWins = "dealer_wins";
inline constexpr std::string_view nextRound = "next_round";
inline constexpr std::string_view gameOver = "game_over";
inline constexpr std::string_view playAgain = "play_again";

// Settings
inline constexpr std::string_view settings = "settings";
inline constexpr std::string_view paletteSection = "palette_section";
// Each palette has a key of its own. A sixth one would need a constant here, an entry in
// allTextKeys and a count of 184 in the static_assert.
inline constexpr std::string_view paletteGreen = "palette_green";
inline constexpr std::string_view paletteNavy = "palette_navy";
inline constexpr std::string_view paletteBurgundy = "palette_burgundy";
inline constexpr std::string_view palettePurple = "palette_purple";
inline constexpr std::string_view paletteCharcoal = "palette_charcoal";
// Both language names are ordinary catalogue keys, so a translation checked against allTextKeys
// has to supply both names, not only its own.
inline constexpr std::string_view langHebrew = "lang_hebrew";
inline constexpr std::string_view langEnglish = "lang_english";
inline constexpr std::string_view oddsSection = "odds_section";
inline constexpr std::string_view showOdds = "show_odds";
// This key and the next stand much later in allTextKeys than their place here suggests. The array
// does not follow the order of the declarations, so look a key up there by name and never by
// position.
inline constexpr std::string_view soundSection = "sound_section";
inline constexpr std::string_view playSounds = "play_sounds";

// The odds on the table
inline constexpr std::string_view oddsAtDeal = "odds_at_deal";
inline constexpr std::string_view oddsBiggerBet = "odds_bigger_bet";
inline constexpr std::string_view oddsWhenStopped = "odds_when_stopped";
inline constexpr std::string_view oddsBestMove = "odds_best_move";
// The one key in this group without a spoken counterpart. The other four pair with
// spokenOddsAtDeal, spokenOddsBiggerBet, spokenOddsWhenStopped and spokenOddsBestMove, which are
// listed in spokenTextKeys, so a change of meaning in one of those texts has to be made under two
// keys.
inline constexpr std::string_view oddsToWin = "odds_to_win";

// Rules guide
inline constexpr std::string_view rulesTitle = "rules_title";
inline constexpr std::string_view rulesGoalTitle = "rules_goal_title";
inline constexpr std::string_view rulesGoalBody = "rules_goal_body";
inline constexpr std::string_view rulesGoalBetting = "rules_goal_betting";
inline constexpr std::string_view rulesCardsTitle = "rules_cards_title";
inline constexpr std::string_view rulesCardsBody = "rules_cards_body";
// The number stays joined to the word before it: "card12", not "card_12". Compare "rules_round_21"
// and "rules_example_19", where an underscore comes first. Copy the string exactly, because a rule
// applied by hand gives the wrong one for some of these keys.
inline constexpr std::string_view rulesCard12Title = "rules_card12_title";
inline constexpr std::string_view rulesCard12Body = "rules_card12_body";
inline constexpr std::string_view rulesCard12Values = "rules_card12_values";
inline constexpr std::string_view rulesInstantWinTitle = "rules_instant_win_title";
inline constexpr std::string_view rulesInstantWinBody = "rules_instant_win_body";
// Not every body has a title: there is no constant for a title to go with this one, so code that
// pairs keys by swapping "_title" and "_body" would ask for an entry that does not exist.
inline constexpr std::string_view rulesInstantCombosBody = "rules_instant_combos_body";
inline constexpr std::string_view rulesFrameTitle = "rules_frame_title";
inline constexpr std::string_view rulesFrameBody = "rules_frame_body";
inline constexpr std::string_view rulesElvarunTitle = "rules_elvarun_title";
inline constexpr std::string_view rulesElvarunBody = "rules_elvarun_body";
inline constexpr std::string_view rulesElvarunSubtitle = "rules_elvarun_subtitle";
inline constexpr std::string_view rulesRoundEndTitle = "rules_round_end_title";
inline constexpr std::string_view rulesRoundEndBody = "rules_round_end_body";
inline constexpr std::string_view rulesRoundWin = "rules_round_win";
inline constexpr std::string_view rulesRoundLose = "rules_round_lose";
inline constexpr std::string_view rulesRound21 = "rules_round_21";
inline constexpr std::string_view rulesDealerExitTitle = "rules_dealer_exit_title";
inline constexpr std::string_view rulesDealerExitBody = "rules_dealer_exit_body";
inline constexpr std::string_view rulesExampleTitle = "rules_example_title";
inline constexpr std::string_view rulesExample19 = "rules_example_19";
inline constexpr std::string_view rulesExample20 = "rules_example_20";
// "Key" is part of this entry's own name, and the string ends in "_key" too. Four rules constants
// end this way. Three are in allTextKeys; rulesOutcomeKey is the exception and is in
// spokenTextKeys.
inline constexpr std::string_view rulesBestMoveKey = "rules_best_move_key";

// Statistics
inline constexpr std::string_view statistics = "statistics";
inline constexpr std::string_view openStatistics = "open_statistics";
inline constexpr std::string_view statsGamesSection = "stats_games_section";
inline constexpr std::string_view statsGamesStarted = "stats_games_started";
inline constexpr std::string_view statsGamesLost = "stats_games_lost";
inline constexpr std::string_view statsRoundsSection = "stats_rounds_section";
inline constexpr std::string_view statsRoundsPlayed = "stats_rounds_played";
// Several statistics keys read much alike: this one, statsRoundsWon, statsWonOf and
// statsWonOfPlayed are four separate entries. Putting one in place of another still compiles, so
// check the constant when a label shows the wrong words.
inline constexpr std::string_view statsPlayerWins = "stats_player_wins";
inline constexpr std::string_view statsDealerWins = "stats_dealer_wins";
inline constexpr std::string_view statsPlayerBust = "stats_player_bust";
inline constexpr std::string_view statsDealerBust = "stats_dealer_bust";
inline constexpr std::string_view statsInstantWins = "stats_instant_wins";
inline constexpr std::string_view statsPlayerElvarun = "stats_player_elvarun";
inline constexpr std::string_view statsDealerElvarun = "stats_dealer_elvarun";
inline constexpr std::string_view statsMoneySection = "stats_money_section";
inline constexpr std::string_view statsBestBank = "stats_best_bank";
inline constexpr std::string_view statsBiggestWin = "stats_biggest_win";
inline constexpr std::string_view statsTotalStaked = "stats_total_staked";
inline constexpr std::string_view statsNet = "stats_net";
inline constexpr std::string_view statsStreaksSection = "stats_streaks_section";
// The losing streaks have their own pair of keys further down, statsLongestLosingStreak and
// statsCurrentLosingStreak. A new wording here does not reach them.
inline constexpr std::string_view statsLongestStreak = "stats_longest_streak";
inline constexpr std::string_view statsCurrentStreak = "stats_current_streak";
inline constexpr std::string_view statsFairnessSection = "stats_fairness_section";
inline constexpr std::string_view statsNoneStood = "stats_none_stood";
inline constexpr std::string_view statsNonePlayed = "stats_none_played";
inline constexpr std::string_view statsBankChart = "stats_bank_chart";
inline constexpr std::string_view statsThisGame = "stats_this_game";
inline constexpr std::string_view statsLastGame = "stats_last_game";
inline constexpr std::string_view statsLuckChart = "stats_luck_chart";
inline constexpr std::string_view statsLuckNote = "stats_luck_note";
inline constexpr std::string_view statsNewerFormat = "stats_newer_format";
// A label and its value, "%1: %2", in the order the language reads them.
inline constexpr std::string_view labelValue = "label_value";
// Said when the M key turns the table's sound off or on.
inline constexpr std::string_view soundTurnedOff = "sound_turned_off";
inline constexpr std::string_view soundTurnedOn = "sound_turned_on";
// Distinct from statsSaveFailed below. Both are in the catalogue, so each needs its own
// translation.
inline constexpr std::string_view statsNotSaved = "stats_not_saved";
// Told at the table when the record or the preferences stop reaching the disk, and when they
// reach it again.
inline constexpr std::string_view saveNoticeRecordStopped = "save_notice_record_stopped";
// Two kinds of saved data, the record and the settings, times two directions, stopped and resumed,
// make four notices. SaveHealth::savingChanged carries the same two directions as a bool, and is
// emitted only on a change, so a run of failed saves gives one signal and not one for each
// failure.
inline constexpr std::string_view saveNoticeRecordResumed = "save_notice_record_resumed";
inline constexpr std::string_view saveNoticeSettingsStopped = "save_notice_settings_stopped";
inline constexpr std::string_view saveNoticeSettingsResumed = "save_notice_settings_resumed";
inline constexpr std::string_view statsSaveFailed = "stats_save_failed";
// The prefix does not decide the array. This key, the six "spoken" keys after it and
// spokenDealerHidden are in allTextKeys, while the remaining "spoken" keys are in spokenTextKeys.
inline constexpr std::string_view spokenBet = "spoken_bet";
inline constexpr std::string_view spokenBank = "spoken_bank";
inline constexpr std::string_view spokenRound = "spoken_round";
inline constexpr std::string_view spokenYouWinAmount = "spoken_you_win_amount";
inline constexpr std::string_view spokenYouLoseAmount = "spoken_you_lose_amount";
inline constexpr std::string_view spokenElvarunAvailable = "spoken_elvarun_available";
inline constexpr std::string_view spokenLanguageChosen = "spoken_language_chosen";
inline constexpr std::string_view rulesFrameCardsLabel = "rules_frame_cards_label";
inline constexpr std::string_view rulesStatusKey = "rules_status_key";
inline constexpr std::string_view rulesSoundKey = "rules_sound_key";
// The only key without the "spoken" prefix that is listed in spokenTextKeys. A check that covers
// allTextKeys alone does not reach it.
inline constexpr std::string_view rulesOutcomeKey = "rules_outcome_key";
inline constexpr std::string_view spokenDealerHidden = "spoken_dealer_hidden";
// The sentences said to a screen reader at the table.
inline constexpr std::string_view spokenYourCard = "spoken_your_card";
inline constexpr std::string_view spokenNewCard = "spoken_new_card";
inline constexpr std::string_view spokenYourHand = "spoken_your_hand";
// Differs from spokenYourCard by one letter, in the constant and in the string. Both are valid
// keys, so a slip between them compiles and says the other sentence.
inline constexpr std::string_view spokenYourCards = "spoken_your_cards";
inline constexpr std::string_view spokenDealerHand = "spoken_dealer_hand";
inline constexpr std::string_view spokenDealerCard = "spoken_dealer_card";
inline constexpr std::string_view spokenDealerElvarun = "spoken_dealer_elvarun";
inline constexpr std::string_view spokenTotals = "spoken_totals";
inline constexpr std::string_view spokenYourTotal = "spoken_your_total";
inline constexpr std::string_view spokenChip = "spoken_chip";
inline constexpr std::string_view spokenNoOutcomeYet = "spoken_no_outcome_yet";
// The spoken odds mostly repeat the names of the odds keys with "spoken" in front: oddsAtDeal
// becomes spokenOddsAtDeal. The match is not complete, since oddsToWin has no such partner, so the
// spoken key cannot be derived by adding the prefix to just any odds key.
inline constexpr std::string_view spokenOddsAtDeal = "spoken_odds_at_deal";
inline constexpr std::string_view spokenOddsBiggerBet = "spoken_odds_bigger_bet";
inline constexpr std::string_view spokenOddsMove = "spoken_odds_move";
inline constexpr std::string_view spokenOddsBestMove = "spoken_odds_best_move";
inline constexpr std::string_view spokenOddsWhenStopped = "spoken_odds_when_stopped";
inline constexpr std::string_view spokenAdvice = "spoken_advice";
// Three moves, stop, draw and elvarun, taken as ordered pairs of two different moves give 3 x 2 =
// 6 keys. The order counts: "stop_draw" and "draw_stop" are different entries. No key pairs a move
// with itself, so code that picks one must first know that the two moves differ.
inline constexpr std::string_view spokenOddsCostStopDraw = "spoken_odds_cost_stop_draw";
inline constexpr std::string_view spokenOddsCostStopElvarun = "spoken_odds_cost_stop_elvarun";
inline constexpr std::string_view spokenOddsCostDrawStop = "spoken_odds_cost_draw_stop";
inline constexpr std::string_view spokenOddsCostDrawElvarun = "spoken_odds_cost_draw_elvarun";
inline constexpr std::string_view spokenOddsCostElvarunStop = "spoken_odds_cost_elvarun_stop";
inline constexpr std::string_view spokenOddsCostElvarunDraw = "spoken_odds_cost_elvarun_draw";
inline constexpr std::string_view spokenOddsInstantWin = "spoken_odds_instant_win";
inline constexpr std::string_view spokenOddsAllBest = "spoken_odds_all_best";
inline constexpr std::string_view spokenOddsBust = "spoken_odds_bust";
// The combined case has a key of its own, so its sentence is translated whole and need not be
// joined from spokenOddsBust and spokenOddsAllBest.
inline constexpr std::string_view spokenOddsBustAllBest = "spoken_odds_bust_all_best";
inline constexpr std::string_view statsReset = "stats_reset";
inline constexpr std::string_view statsResetQuestion = "stats_reset_question";
inline constexpr std::string_view statsResetConfirm = "stats_reset_confirm";
inline constexpr std::string_view statsResetCancel = "stats_reset_cancel";
inline constexpr std::string_view statsResetDone = "stats_reset_done";

// What the statistics say of choices and luck, and what the odds line says after a round
inline constexpr std::string_view statsChoicesSection = "stats_choices_section";
inline constexpr std::string_view statsDecisionsMade = "stats_decisions_made";
inline constexpr std::string_view statsBestDecisions = "stats_best_decisions";
inline constexpr std::string_view statsAllChoicesBest = "stats_all_choices_best";
inline constexpr std::string_view statsNoDecisions = "stats_no_decisions";
// The same three moves that make up the pairs in the cost keys. A further move would need a key
// here, and would raise the ordered pairs from 6 to 4 x 3 = 12 in both the written and the spoken
// set.
inline constexpr std::string_view statsKindStop = "stats_kind_stop";
inline constexpr std::string_view statsKindDraw = "stats_kind_draw";
inline constexpr std::string_view statsKindElvarun = "stats_kind_elvarun";
inline constexpr std::string_view statsCountedFrom = "stats_counted_from";
inline constexpr std::string_view statsLuckSection = "stats_luck_section";
inline constexpr std::string_view statsRoundsWon = "stats_rounds_won";
inline constexpr std::string_view statsChoicesCost = "stats_choices_cost";
inline constexpr std::string_view statsLuck = "stats_luck";
inline constexpr std::string_view statsLuckSummary = "stats_luck_summary";
inline constexpr std::string_view statsAxisRounds = "stats_axis_rounds";
inline constexpr std::string_view statsAxisWins = "stats_axis_wins";
inline constexpr std::string_view statsBankLine = "stats_bank_line";
inline constexpr std::string_view statsBankSummary = "stats_bank_summary";
inline constexpr std::string_view statsMovedAside = "stats_moved_aside";
// From here to oddsCostElvarunDraw there are ten keys, and each has a twin with "spoken" in front:
// "odds_bust" and "spoken_odds_bust". The twins are in the other array, so adding a case to this
// set means adding to both arrays, while only the catalogue's count is checked.
inline constexpr std::string_view oddsInstantWin = "odds_instant_win";
inline constexpr std::string_view oddsAllBest = "odds_all_best";
inline constexpr std::string_view oddsBust = "odds_bust";
inline constexpr std::string_view oddsBustAllBest = "odds_bust_all_best";
// The six ordered pairs again, in the same order as the spoken ones. The move named first must
// stay first when a key is chosen, or the text for the reverse pair appears.
inline constexpr std::string_view oddsCostStopDraw = "odds_cost_stop_draw";
inline constexpr std::string_view oddsCostStopElvarun = "odds_cost_stop_elvarun";
inline constexpr std::string_view oddsCostDrawStop = "odds_cost_draw_stop";
inline constexpr std::string_view oddsCostDrawElvarun = "odds_cost_draw_elvarun";
inline constexpr std::string_view oddsCostElvarunStop = "odds_cost_elvarun_stop";
inline constexpr std::string_view oddsCostElvarunDraw = "odds_cost_elvarun_draw";
// The statistics in plain words, and the odds line's words on a choice that cost
inline constexpr std::string_view oddsMoveChance = "odds_move_chance";
inline constexpr std::string_view statsSummarySection = "stats_summary_section";
inline constexpr std::string_view statsWonOfPlayed = "stats_won_of_played";
inline constexpr std::string_view statsVerdictCostSmall = "stats_verdict_cost_small";
// One, two and other are separate entries, so a language with a special form for two can word it
// without changing the general text. statsCostliestOne and its neighbours are split the same way.
// A number put into the "other" text does not cover the first two cases.
inline constexpr std::string_view statsVerdictCostOne = "stats_verdict_cost_one";
inline constexpr std::string_view statsVerdictCostTwo = "stats_verdict_cost_two";
inline constexpr std::string_view statsVerdictCostOther = "stats_verdict_cost_other";
// The endings fair, kind and harsh come back in statsStoodFair, statsStoodKind and
// statsStoodHarsh. The two sets are independent entries, so a change to one verdict's wording may
// need the same care in the other set.
inline constexpr std::string_view statsVerdictFair = "stats_verdict_fair";
inline constexpr std::string_view statsVerdictKind = "stats_verdict_kind";
inline constexpr std::string_view statsVerdictHarsh = "stats_verdict_harsh";
inline constexpr std::string_view statsLongestLosingStreak = "stats_longest_losing_streak";
inline constexpr std::string_view statsCurrentLosingStreak = "stats_current_losing_streak";
// Here a count of one is split again into won and lost, while two and other have a single key
// each. That makes four keys by count, against three in the cost and costliest sets, so the same
// selection code cannot serve all of them unchanged.
inline constexpr std::string_view statsStoodOneWon = "stats_stood_one_won";
inline constexpr std::string_view statsStoodOneLost = "stats_stood_one_lost";
inline constexpr std::string_view statsStoodTwo = "stats_stood_two";
inline constexpr std::string_view statsStoodOther = "stats_stood_other";
inline constexpr std::string_view statsStoodFair = "stats_stood_fair";
inline constexpr std::string_view statsStoodKind = "stats_stood_kind";
inline constexpr std::string_view statsStoodHarsh = "stats_stood_harsh";
inline constexpr std::string_view statsLuckCheck = "stats_luck_check";
inline constexpr std::string_view statsCostliestOne = "stats_costliest_one";
inline constexpr std::string_view statsCostliestTwo = "stats_costliest_two";
inline constexpr std::string_view statsCostliestOther = "stats_costliest_other";
inline constexpr std::string_view statsUnderATenth = "stats_under_a_tenth";
inline constexpr std::string_view statsWonOf = "stats_won_of";
inline constexpr std::string_view statsBestMoveWins = "stats_best_move_wins";
inline constexpr std::string_view statsOnAverage = "stats_on_average";
inline constexpr std::string_view statsLuckFormula = "stats_luck_formula";

// The element type and the size are both deduced from the list, which requires every entry to be a
// string_view: a bare string literal among them would not compile. The array has to come after the
// constants it names. It copies the views, not the text, so it costs little and can be walked at
// compile time.
inline constexpr std::array allTextKeys{
    labelValue,
    soundTurnedOff,
    soundTurnedOn,
    saveNoticeRecordStopped, saveNoticeRecordResumed, saveNoticeSettingsStopped, saveNoticeSettingsResumed,
    rulesSoundKey,
    appTitle, bankAmount, startGame, language, bank, round, drawCard, stop, dealerCards, hidden, dealerThinking,
    yourCards, elvarun, sum, bet, clearBet, instantWin, youWin, dealerBusted, bust, dealerWins, nextRound,
    gameOver, playAgain, settings, paletteSection, paletteGreen, paletteNavy, paletteBurgundy, palettePurple,
    paletteCharcoal, langHebrew, langEnglish, rulesTitle, rulesGoalTitle, rulesGoalBody, rulesGoalBetting,
    rulesCardsTitle, rulesCardsBody, rulesCard12Title, rulesCard12Body, rulesCard12Values, rulesInstantWinTitle,
    rulesInstantWinBody, rulesInstantCombosBody, rulesFrameTitle, rulesFrameBody, rulesElvarunTitle,
    rulesElvarunBody, rulesElvarunSubtitle, rulesRoundEndTitle, rulesRoundEndBody, rulesRoundWin,
    rulesRoundLose, rulesRound21, rulesDealerExitTitle, rulesDealerExitBody, rulesExampleTitle, rulesExample19,
    rulesExample20, oddsSection, showOdds, oddsAtDeal, oddsBiggerBet, oddsWhenStopped, oddsBestMove, oddsToWin,
    rulesBestMoveKey, statistics, openStatistics, statsGamesSection, statsGamesStarted, statsGamesLost,
    statsRoundsSection, statsRoundsPlayed, statsPlayerWins, statsDealerWins, statsPlayerBust, statsDealerBust,
    statsInstantWins, statsPlayerElvarun, statsDealerElvarun, statsMoneySection, statsBestBank, statsBiggestWin,
    statsTotalStaked, statsNet, statsStreaksSection, statsLongestStreak, statsCurrentStreak,
    statsFairnessSection, statsNoneStood, statsNonePlayed, statsBankChart, statsThisGame,
    statsLastGame, statsLuckChart, statsLuckNote, statsNewerFormat, statsNotSaved, statsSaveFailed, statsReset,
    statsResetQuestion, statsResetConfirm, statsResetCancel, statsResetDone, spokenBet, spokenBank, spokenRound,
    spokenYouWinAmount, spokenYouLoseAmount, spokenElvarunAvailable, spokenLanguageChosen, rulesFrameCardsLabel,
    rulesStatusKey, spokenDealerHidden, statsChoicesSection,
    statsDecisionsMade, statsBestDecisions,
    statsAllChoicesBest, statsNoDecisions, statsKindStop, statsKindDraw, statsKindElvarun, statsCountedFrom,
    statsLuckSection, statsRoundsWon, statsChoicesCost, statsLuck,
    statsLuckSummary, statsAxisRounds, statsAxisWins, statsBankLine, statsBankSummary,
    statsMovedAside, oddsInstantWin, oddsAllBest, oddsBust, oddsBustAllBest, oddsCostStopDraw,
    oddsCostStopElvarun, oddsCostDrawStop, oddsCostDrawElvarun, oddsCostElvarunStop, oddsCostElvarunDraw,
    soundSection, playSounds,
    oddsMoveChance, statsSummarySection, statsWonOfPlayed, statsVerdictCostSmall, statsVerdictCostOne,
    statsVerdictCostTwo, statsVerdictCostOther, statsVerdictFair, statsVerdictKind, statsVerdictHarsh,
    statsLongestLosingStreak, statsCurrentLosingStreak, statsStoodOneWon, statsStoodOneLost, statsStoodTwo,
    statsStoodOther, statsStoodFair, statsStoodKind, statsStoodHarsh, statsLuckCheck, statsCostliestOne,
    statsCostliestTwo, statsCostliestOther, statsUnderATenth, statsWonOf, statsBestMoveWins, statsOnAverage,
    statsLuckFormula,
};
// Catches a key added to or dropped from the catalogue without a matching change to this number.
// It compares the count only, so swapping one entry for another passes. The sum to check by hand
// is 183 here plus 28 in spokenTextKeys, which equals the 211 constants declared above. A key
// meant for spokenTextKeys leaves this number alone.
static_assert(allTextKeys.size() == 183);

// The keys of the words said to a screen reader at the table, and of the key that says the last
// outcome again, beside the catalogue above.
inline constexpr std::array spokenTextKeys{
    rulesOutcomeKey, spokenYourCard, spokenNewCard, spokenYourHand, spokenYourCards, spokenDealerHand, spokenDealerCard, spokenDealerElvarun, spokenTotals, spokenYourTotal, spokenChip, spokenNoOutcomeYet, spokenOddsAtDeal, spokenOddsBiggerBet, spokenOddsMove, spokenOddsBestMove, spokenOddsWhenStopped, spokenAdvice, spokenOddsCostStopDraw, spokenOddsCostStopElvarun, spokenOddsCostDrawStop, spokenOddsCostDrawElvarun, spokenOddsCostElvarunStop, spokenOddsCostElvarunDraw, spokenOddsInstantWin, spokenOddsAllBest, spokenOddsBust, spokenOddsBustAllBest,
};

}  // namespace dovrinel::text_keys
