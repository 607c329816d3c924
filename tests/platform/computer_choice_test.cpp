// Which computer the program's platform says the player chose: the strong one only where a
// launcher chose it, on the desktop and the handheld; the console plays the classic computer
// whatever the environment says. The platform reads its machine once per run, so each case
// runs in a process of its own.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ComputerChoiceDeathTest, StrongOnlyWhenALauncherChoseItOffTheConsole) {
    struct Row {
        const char *machine;  // the launcher's variable, or nullptr for the console
        const char *computer; // QUADRILLE_COMPUTER, or nullptr when not set
        int strong;
    };
    const Row rows[] = {
        {"QUADRILLE_DESKTOP", "strong", 1},
        {"QUADRILLE_DESKTOP", "classic", 0},
        {"QUADRILLE_DESKTOP", nullptr, 0},
        {"QUADRILLE_DESKTOP", "Strong", 0},
        {"QUADRILLE_DESKTOP", "strong ", 0},
        {"QUADRILLE_DESKTOP", "", 0},
        {"QUADRILLE_HANDHELD", "strong", 1},
        {"QUADRILLE_HANDHELD", "classic", 0},
        {nullptr, "strong", 0},
        {nullptr, nullptr, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.machine ? row.machine : "console") +
                     ", QUADRILLE_COMPUTER=" + (row.computer ? row.computer : "(not set)"));
        EXPECT_EXIT(
            {
                unsetenv("QUADRILLE_DESKTOP");
                unsetenv("QUADRILLE_HANDHELD");
                unsetenv("QUADRILLE_COMPUTER");
                if (row.machine != nullptr) {
                    setenv(row.machine, "1", 1);
                }
                if (row.computer != nullptr) {
                    setenv("QUADRILLE_COMPUTER", row.computer, 1);
                }
                std::exit(sysStrongComputer());
            },
            ::testing::ExitedWithCode(row.strong), "");
    }
}

} // namespace
