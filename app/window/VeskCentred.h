#pragma once

// Boxes and dialogs that open centred on the window they belong to. Qt
// centres a dialog on its parent but, where the parent shows no frame (the
// skinned window never does), it leaves room for a title bar and a border it
// guesses (40 and 10 pixels): the box then sits up and left of the window's
// centre. TCentred puts it back once its size is known, before it is mapped.

#include <QShowEvent>
#include <QWidget>

// Moves Dialog (its size final) over the centre of its parent's window, kept
// inside that screen's free area.
void CentreOnParent(QWidget* Dialog);

template <class TDialog> class TCentred : public TDialog {
public:
    using TDialog::TDialog;

protected:
    void showEvent(QShowEvent* Event) override {
        TDialog::showEvent(Event); // sizes the box and places it Qt's way
        if (!Event->spontaneous()) CentreOnParent(this);
    }
};
