// The strong computer's tables of positions valued: by the position's key, the value, the kind
// of bound and the depth searched, each entry stamped so that a new stamp empties a table at no
// cost.
#pragma once

#include <cstdint>

enum { BOUND_EXACT, BOUND_LOWER, BOUND_UPPER };
struct PositionEntry {
    uint64_t key;
    unsigned stamp;
    int value;
    int bound;
    int depth; // safe lines searched below it
};

// The tables: endgames with junctions, and positions of the search over safe lines.
enum { TABLE_JUNCTION, TABLE_SAFE, TABLE_COUNT };

// The entry of the current position (positionKey) in table `table` with the current stamp, or
// null. Called by the endgame and the search.
PositionEntry *findEntry(int table);

// Stores the current position's value in table `table`, with the current stamp. Called by the
// endgame and the search.
void storeEntry(int table, int value, int bound, int depth);

// A new stamp: every entry stored so far is forgotten. Called by the choice at the start of a
// move and by the search before each depth.
void newTableStamp();

// Every table empty, the stamp back to 0. Called by resetStrongComputer.
void resetTables();
