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

// The table of exact endgame values: positions with no safe line, valued for the side to move
// (boxes it gets minus boxes the other side gets, of those left), with the kind of bound and the
// best line found. Their values hold whatever came before, so the table is kept from move to move
// (only resetTables empties it). Looked up and stored by the endgame's exact search.
struct EndgameEntry {
    uint64_t key;
    int16_t value;
    int16_t bestLine; // -1 for none
    uint8_t bound;
    uint16_t lines; // free lines of the position
};

// The entry of the current position (positionKey) in the endgame table, or null.
const EndgameEntry *findEndgameEntry();
// Stores the current position's value in the endgame table, in place of an entry of its bucket.
void storeEndgameEntry(int value, int bound, int bestLine);
// The current position is where an exact search starts: entries with more free lines are of no
// more use. Called by the endgame at the start of each exact search.
void newEndgameRoot();

// A new stamp: every entry stored so far is forgotten. Called by the choice at the start of a
// move and by the search before each depth.
void newTableStamp();

// Every table empty, the endgame table too, the stamp back to 0. Called by resetStrongComputer.
void resetTables();
