/*
 * Works out a dialog's top-left corner from the centre of its parent's window, then clamps it to
 * the screen's available area.
 */
#include "VeskCentred.h"

#include <QScreen>
#include <algorithm>

void CentreOnParent(QWidget* Dialog) {
    const QWidget* Parent = Dialog->parentWidget();
    if (!Parent) return;
    const QWidget* Window = Parent->window();
    // Where the window is, also while it is hidden in the tray.
    const QPoint Centre = Window->frameGeometry().center();
    const QSize Size = Dialog->frameGeometry().size();
    QPoint Place(Centre.x() - Size.width() / 2, Centre.y() - Size.height() / 2);
    if (const QScreen* Screen = Window->screen()) {
        const QRect Free = Screen->availableGeometry();
        // right() is the last pixel inside, hence the + 1: left 0, right 1919 and width 400 allow
        // at most 1520. The max keeps clamp's bounds in order for a dialog wider than the area,
        // which then starts at its left edge.
        Place.setX(std::clamp(Place.x(), Free.left(),
                              std::max(Free.left(), Free.right() + 1 - Size.width())));
        Place.setY(std::clamp(Place.y(), Free.top(),
                              std::max(Free.top(), Free.bottom() + 1 - Size.height())));
    }
    Dialog->move(Place);
}
