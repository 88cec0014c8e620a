#include "VeskFonts.h"

#include <QFont>
#include <QFontDatabase>

#ifdef VESKER_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

TWarmUp<void> ReadFontsAhead(const TStartEnvironment&) {
#ifdef VESKER_FONTCONFIG
    // Thread-safe: Qt's own first use of fontconfig then finds it loaded, or
    // waits for it.
    return TWarmUp<void>([] { FcInit(); });
#else
    return {};
#endif
}

// The window asks for "MS Sans Serif" (11 px) and "Courier" (16 px bold) by
// name. Where a system has them it gets them; elsewhere these faces stand in,
// the first one installed, so that every caption fits and the input field
// shows its digits (left to itself, Qt under Wine picked a math face in
// which the field stayed blank).
void InstallFontStandIns(TWarmUp<void> FontsAhead) {
    FontsAhead.Take();
#ifdef _WIN32
    // Windows has both names as bitmap faces, drawn as they were meant to be
    // at these sizes. Where they are missing (Wine without its own fonts):
    // their scalable cousins, then what Wine finds through fontconfig.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
                                QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier"),
                               {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                                QStringLiteral("DejaVu Sans Mono")});
#else
    // Linux has neither; fontconfig's default face (DejaVu Sans) is far wider:
    // "Check Clipboard" needed 90 px of the label's 78, and the longest
    // English words 9 lines of a box that shows 6. Liberation Sans Narrow
    // (Arial Narrow's widths) puts the longest words of both languages in 6
    // lines at 11 px and the caption in 67 px; Liberation Mono has Courier
    // New's. Both come with Debian's fonts-liberation.
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed")});
    QFont::insertSubstitutions(QStringLiteral("Courier"), {QStringLiteral("Liberation Mono"),
                                                           QStringLiteral("DejaVu Sans Mono")});
#endif
}

QStringList DesktopFaces(const QString& Family) {
#ifdef _WIN32
    // "MS Sans Serif" and "Courier" are bitmap faces on Windows, in a few
    // sizes only, and Qt asks GDI for one size larger than the layout's:
    // 11 px "MS Sans Serif" came out in the 16 px face, whose lines are so
    // tall that the longest words overflowed the output box. Windows' own
    // scalable successors are asked for first (Tahoma where they are
    // missing, as under Wine); the bitmap face is the last resort.
    if (Family == QLatin1String("MS Sans Serif"))
        return {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"), Family};
    if (Family == QLatin1String("Courier")) return {QStringLiteral("Courier New"), Family};
#else
    // Linux has neither: the first of their stand-ins installed is asked for
    // by name. Asked for by the missing name, Qt would first sort all the
    // system's faces against it (for each face and script, about half a
    // millisecond before the first paint) and end at the same face. Given a
    // second name, it would sort them once more at once, for the faces of
    // characters the first one lacks; with one name it does that only when
    // such a character comes.
    const QStringList Installed = QFontDatabase::families();
    if (!Installed.contains(Family, Qt::CaseInsensitive))
        for (const QString& Face : QFont::substitutes(Family))
            if (Installed.contains(Face, Qt::CaseInsensitive)) return {Face};
#endif
    return {Family};
}
