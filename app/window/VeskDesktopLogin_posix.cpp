#include "VeskDesktopLogin.h"

#include "VeskSettings.h"
#include "VeskStartAtLogin.h"

bool SystemStartsAtLogin() {
    return StartsAtLogin(ConfigHome(), ProgramPath());
}

void SetSystemStartAtLogin(bool On) {
    SetStartAtLogin(ConfigHome(), ProgramPath(), On);
}
