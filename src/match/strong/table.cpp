// The strong computer's tables of positions valued (table.h).
#include "match/strong/table.h"

#include "match/strong/position.h"

#include <cstring>

namespace {

const int POSITION_MEMO_SIZE = 1 << 15;
// Each table's entries, by the low bits of the key.
PositionEntry tables[TABLE_COUNT][POSITION_MEMO_SIZE];
// The stamp of entries stored now; entries with another stamp are old.
unsigned moveStamp;

const int ENDGAME_TABLE_SIZE = 1 << 17;
// Exact endgame values, in buckets of two slots by the low bits of the key; a key of 0 marks an
// empty slot (the position with no line drawn is no endgame).
EndgameEntry endgameTable[ENDGAME_TABLE_SIZE];
// Free lines of the position the current exact search started from: no position with more
// will be met again.
int endgameRootLines;

} // namespace

PositionEntry *findEntry(int table) {
    PositionEntry &entry = tables[table][positionKey & (POSITION_MEMO_SIZE - 1)];
    return entry.stamp == moveStamp && entry.key == positionKey ? &entry : nullptr;
}

void storeEntry(int table, int value, int bound, int depth) {
    PositionEntry &entry = tables[table][positionKey & (POSITION_MEMO_SIZE - 1)];
    entry = {positionKey, moveStamp, value, bound, depth};
}

const EndgameEntry *findEndgameEntry() {
    const EndgameEntry *bucket = &endgameTable[positionKey & (ENDGAME_TABLE_SIZE - 2)];
    for (int slot = 0; slot < 2; slot++) {
        if (bucket[slot].key == positionKey) {
            return &bucket[slot];
        }
    }
    return nullptr;
}

void storeEndgameEntry(int value, int bound, int bestLine) {
    EndgameEntry *bucket = &endgameTable[positionKey & (ENDGAME_TABLE_SIZE - 2)];
    const EndgameEntry entry = {positionKey, static_cast<int16_t>(value),
                                static_cast<int16_t>(bestLine), static_cast<uint8_t>(bound),
                                static_cast<uint16_t>(freeLines)};
    // The first slot keeps the entry with the most lines left (the most work saved), unless it
    // has more than any position still to come; the second takes the others.
    EndgameEntry &kept = bucket[0];
    if (kept.key == positionKey || kept.lines > endgameRootLines || entry.lines >= kept.lines) {
        if (kept.key != positionKey) {
            bucket[1] = kept;
        }
        kept = entry;
    } else {
        bucket[1] = entry;
    }
}

void newEndgameRoot() {
    endgameRootLines = freeLines;
}

void newTableStamp() {
    moveStamp++;
}

void resetTables() {
    moveStamp = 0;
    std::memset(tables, 0, sizeof tables);
    std::memset(endgameTable, 0, sizeof endgameTable);
}
