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

std::string AboutText(bool ForWindows) {
    std::string Text = std::string("Vesker ") + VeskerVersion() + "\n";
    Text += "Spells amounts in words, in Indonesian, English and Serbian.\n"
            "\n"
            "Copyright (C) 2026 the Vesker developers.\n"
            "Released under the MIT licence: you may use, copy, change and share it.\n"
            "Source: ";
    Text += VeskerHomepage();
    Text += "\n\n";
    if (ForWindows) {
        // The Windows programs are linked with these libraries, so their
        // licences travel with the programs.
        Text += "vesker.exe includes Qt 6 (LGPL-3.0) and libjpeg-turbo (IJG and BSD-3-Clause),\n"
                "with Qt's FreeType, HarfBuzz, PCRE2, zlib and libpng. Their licences and\n"
                "notices, and how to relink Vesker with another Qt, are in ";
        Text += ThirdPartyNoticesFile;
        Text += "\nbeside the program.\n";
    } else {
        Text += "The window program uses the system's Qt 6 (LGPL-3.0) and libjpeg-turbo\n"
                "(IJG and BSD-3-Clause), under their own licences.\n";
    }
    Text += "This software is based in part on the work of the Independent JPEG Group.\n";
    return Text;
}

std::string AboutText() {
#ifdef _WIN32
    return AboutText(true);
#else
    return AboutText(false);
#endif
}
