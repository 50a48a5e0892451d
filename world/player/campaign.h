// The campaign in play and its difficulty: 0 the adventure, 1 the winter campaign. The
// campaign indexes the per-campaign vectors of the adventure save (32 entries), so only
// 0..31 is ever stored here; the difficulty is the one chosen for the campaign in play.
#pragma once

/// The campaign in play (0 adventure, 1 winter); an index into the save's 32-entry vectors.
extern int currentCampaign;
/// The difficulty of the campaign in play (1 in survival play).
extern int currentDifficulty;
