// The strong computer's values of endgames by the lengths of their chains and loops alone: the
// other side takes an opened chain or loop whole and moves, or keeps control by handing back its
// last two boxes (four of a loop). Exact for chains and loops that meet no junction (memoised by
// how many there are of each kind and length, kept from move to move); an estimate otherwise.
#pragma once

#include "match/strong/chains.h"

// The exact value, for the side that must open one, of the `count` components from `first` on the
// component stack, none meeting a junction, into `value`; false when they are too many kinds to
// value exactly, or doing so would take the move's work past `limit`. Called by the endgame's
// exact search.
bool chainsExact(int first, int count, long limit, int &value);

// An estimate of the same for components that may meet at junctions: each taken by its length
// alone, and where chains meet at a junction box the two longest of them counted as one chain
// through it, as they become once the others there are taken; exact where chainsExact would be
// (within `limit`), else an estimate of opening the kinds in a fixed order, each answered as well
// as the estimate of the rest lets the other side. Called by the endgame, where it does not
// search.
int componentsByLength(int first, int count, long limit);

// The values kept from move to move forgotten. Called by resetEndgame.
void resetLengths();
