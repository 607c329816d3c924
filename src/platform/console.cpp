// Starting the console's launcher. See console.h.
#include "platform/console.h"

#include <unistd.h>

void consoleStartLauncher(const char *dir, const char *path) {
    // A failed chdir is of no account: the launcher is started by its absolute path.
    if (chdir(dir) != 0) {
    }
    execl(path, path, static_cast<char *>(nullptr));
}
