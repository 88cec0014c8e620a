#include "VeskAbout.h"

#ifndef VESKER_VERSION
#error "VESKER_VERSION is set by the build (the project's version)"
#endif
#ifndef VESKER_HOMEPAGE
#error "VESKER_HOMEPAGE is set by the build (the project's home page)"
#endif

const char* VeskerVersion() {
    return VESKER_VERSION;
}

const char* VeskerHomepage() {
    return VESKER_HOMEPAGE;
}

// Short lines: the box shows them as they are, and so does a terminal.
std::string AboutText(bool ForWindows, TAboutOf Of) {
    std::string Text = std::string("Vesker ") + VeskerVersion() + "\n";
    // The window switches between two languages; Serbian is vesker-spell's.
    Text += Of == TAboutOf::Window ? "Spells amounts in words: Indonesian, English.\n"
                                   : "Spells amounts in words: Indonesian, English, Serbian.\n";
    Text += "\n"
            "Copyright (C) 2026 the Vesker developers.\n"
            "Released under the MIT licence.\n"
            "Source: ";
    Text += VeskerHomepage();
    Text += "\n\n";
    if (ForWindows) {
        // The Windows programs are linked with these libraries, so their
        // licences travel with the programs.
        Text += "vesker.exe includes Qt 6 (LGPL-3.0) with FreeType,\n"
                "HarfBuzz, PCRE2, zlib and libpng, and libjpeg-turbo\n"
                "(IJG and BSD-3-Clause). Their licences and notices,\n"
                "and how to relink Vesker with another Qt, are in\n";
        Text += ThirdPartyNoticesFile;
        Text += " beside the program.\n";
    } else {
        Text += "The window program uses the system's Qt 6 (LGPL-3.0)\n"
                "and libjpeg-turbo (IJG and BSD-3-Clause).\n";
    }
    Text += "This software is based in part on the work of\n"
            "the Independent JPEG Group.\n";
    return Text;
}

std::string AboutText(TAboutOf Of) {
#ifdef _WIN32
    return AboutText(true, Of);
#else
    return AboutText(false, Of);
#endif
}
