// The score display: both scores in their panels at the right of the board background.
#pragma once

// Restores both panels from boardImage and draws computerScore (red panel, top) and humanScore
// (blue panel) in digit glyphs. Draws into the screen only; does not present. Called by runMatch
// at the start of a match and by the tally after every claim.
void drawScores();
