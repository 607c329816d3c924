// The fuzzer's little language: each presented frame takes one command from the input's bytes,
// which presses or releases a key or a joystick button, sends an event the game must ignore, or
// moves the test clock on. Shared by the fuzz target and the seed maker.
#pragma once

#include <cstddef>
#include <cstdint>

// Thrown by nextByte when the bytes are used up.
struct InputSpent {};

// The input being read.
struct Bytes {
    const uint8_t *data;
    size_t size;
    size_t at;
    // The next byte; throws InputSpent past the end.
    uint8_t next();
};

// Kinds of command: the low three bits of a command's first byte; the other five are its
// argument.
enum {
    CMD_KEY = 0,     // key (argument bits 1-4, of KEYS) down (bit 0) or up
    CMD_BUTTON = 1,  // joystick button down (bit 0) or up; then a byte each: button, joystick
    CMD_HOLD = 2,    // then a byte: exactly its logical buttons held (slot bits), as keys or
                     // (bit 0) console buttons, and the clock on by 76 ms + bits 1-4
    CMD_IGNORED = 3, // an event the game must drop (kind from the argument); then a byte of detail
    CMD_MS = 4,      // the clock on by the argument, 0 to 31 ms
    CMD_STEPS = 5,   // the clock on by (argument + 1) * 38 ms
    CMD_ADVANCE = 6, // then four bytes, most significant first: the clock on by that many ms
    CMD_STEP = 7,    // the clock on by 76 ms
};

// Reads one command and does it: events pushed onto SDL's queue, the test clock moved on.
// Called from the frame hook once per presented frame.
void runCommand(Bytes &bytes);
