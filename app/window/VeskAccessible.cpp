#include "VeskAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include "VeskWidgets.h"

namespace {

// Which of the window's own views a widget gets, when not Qt's.
constexpr char ViewProperty[] = "VeskerAccessibleView";
constexpr char WindowView[] = "window";
constexpr char WordsView[] = "words";

bool HasView(const QWidget* Widget, const char* View) {
    return Widget->property(ViewProperty).toString() == QLatin1String(View);
}

// A hot area: a button, or one of a pair of choices, pressed as if clicked.
class THotAreaAccessible : public QAccessibleWidget {
public:
    explicit THotAreaAccessible(TImage* Area)
        : QAccessibleWidget(Area, Area->HotArea()->Chosen ? QAccessible::RadioButton
                                                          : QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State State = QAccessibleWidget::state();
        if (const auto& Chosen = Area()->HotArea()->Chosen) {
            State.checkable = true;
            State.checked = Chosen();
        }
        return State;
    }
    QString text(QAccessible::Text Which) const override {
        if (Which == QAccessible::Accelerator) return KeyText();
        return QAccessibleWidget::text(Which);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    // After the screen reader's call has its answer, as a click comes from
    // the event loop: what the press does may open a box, which waits for
    // the user, and the screen reader must not wait with it.
    void doAction(const QString& Name) override {
        if (Name != pressAction()) return;
        TImage* Image = Area();
        QTimer::singleShot(0, Image, [Image] { Image->Press(); });
    }
    QStringList keyBindingsForAction(const QString& Name) const override {
        if (Name != pressAction() || KeyText().isEmpty()) return {};
        return {KeyText()};
    }

private:
    TImage* Area() const { return static_cast<TImage*>(widget()); }
    QString KeyText() const { return Area()->HotArea()->Key.toString(QKeySequence::NativeText); }
};

// The window: only its children that are on screen and mean something.
class TWindowAccessible : public QAccessibleWidget {
public:
    explicit TWindowAccessible(QWidget* Window) : QAccessibleWidget(Window, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(Told().size()); }
    QAccessibleInterface* child(int Index) const override {
        const QList<QWidget*> Children = Told();
        if (Index < 0 || Index >= Children.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(Children.at(Index));
    }
    int indexOfChild(const QAccessibleInterface* Child) const override {
        if (!Child) return -1;
        return static_cast<int>(Told().indexOf(qobject_cast<QWidget*>(Child->object())));
    }

private:
    QList<QWidget*> Told() const {
        QList<QWidget*> Children;
        for (QObject* Object : widget()->children()) {
            auto* Child = qobject_cast<QWidget*>(Object);
            // Menus and boxes are windows of their own.
            if (!Child || Child->isWindow() || Child->isHidden()) continue;
            // The skin and the markers: pictures, which the choices tell.
            if (auto* Image = qobject_cast<TImage*>(Child); Image && !Image->HotArea()) continue;
            Children << Child;
        }
        return Children;
    }
};

// The box of words: read-only text, its words readable, no scroll bars of
// its own (the window's is told where it is shown).
class TWordsAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TWordsAccessible(QPlainTextEdit* Box)
        : QAccessibleWidget(Box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType Type) override {
        if (Type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(Type);
    }
    QAccessible::State state() const override {
        QAccessible::State State = QAccessibleWidget::state();
        State.disabled = false;
        State.readOnly = true;
        State.editable = false;
        State.multiLine = true;
        State.focusable = false;
        return State;
    }
    QString text(QAccessible::Text Which) const override {
        if (Which == QAccessible::Value) return Words();
        return QAccessibleWidget::text(Which);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    // Reading alone: no action, not even the focus, which the box never takes.
    QStringList actionNames() const override { return {}; }

    // Nothing is ever selected in it, and its cursor is not shown.
    void selection(int, int* Start, int* End) const override { *Start = *End = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}

    QString text(int Start, int End) const override {
        const QString All = Words();
        if (End < 0 || End > All.size()) End = static_cast<int>(All.size());
        if (Start < 0) Start = 0;
        return Start >= End ? QString() : All.mid(Start, End - Start);
    }
    int characterCount() const override { return static_cast<int>(Words().size()); }
    QRect characterRect(int Offset) const override {
        const QString All = Words();
        if (Offset < 0 || Offset >= All.size()) return {};
        QTextCursor At(Box()->document());
        At.setPosition(Offset);
        QRect Rect = Box()->cursorRect(At);
        Rect.setWidth(QFontMetrics(Box()->font()).horizontalAdvance(All.at(Offset)));
        return {Box()->viewport()->mapToGlobal(Rect.topLeft()), Rect.size()};
    }
    // The character under the point: the box gives the nearest place between
    // two, the one before or after it.
    int offsetAtPoint(const QPoint& Point) const override {
        const QPoint Local = Box()->viewport()->mapFromGlobal(Point);
        if (!Box()->viewport()->rect().contains(Local)) return -1;
        const int Near = Box()->cursorForPosition(Local).position();
        if (Near > 0 && !characterRect(Near).contains(Point) &&
            characterRect(Near - 1).contains(Point))
            return Near - 1;
        return Near;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* Start, int* End) const override {
        *Start = 0;
        *End = characterCount();
        return {};
    }

private:
    QPlainTextEdit* Box() const { return static_cast<QPlainTextEdit*>(widget()); }
    QString Words() const { return Box()->toPlainText(); }
};

QAccessibleInterface* WindowViews(const QString&, QObject* Object) {
    auto* Widget = qobject_cast<QWidget*>(Object);
    if (!Widget) return nullptr;
    if (HasView(Widget, WindowView)) return new TWindowAccessible(Widget);
    if (HasView(Widget, WordsView))
        if (auto* Box = qobject_cast<QPlainTextEdit*>(Widget)) return new TWordsAccessible(Box);
    if (auto* Image = qobject_cast<TImage*>(Widget); Image && Image->HotArea())
        return new THotAreaAccessible(Image);
    return nullptr; // Qt's own
}

} // namespace

void InstallWindowAccessibility() {
    // The last factory installed is asked first: after the application's own
    // for the widgets, these come before Qt's.
    QAccessible::installFactory(WindowViews);
}

void MakeAccessibleWindow(QWidget* Window) {
    Window->setProperty(ViewProperty, QLatin1String(WindowView));
    // Qt may have made its own views already (a control disabled or named
    // tells a screen reader, which asks Qt for its view): they go, and the
    // next question gets these.
    QList<QWidget*> Views = Window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    Views << Window;
    for (QWidget* Widget : Views)
        if (QAccessibleInterface* Made = QAccessible::queryAccessibleInterface(Widget))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Made));
}

void MakeReadOnlyWords(QPlainTextEdit* Box) {
    Box->setProperty(ViewProperty, QLatin1String(WordsView));
}

void TellChosenChanged(TImage* Area) {
    if (!QAccessible::isActive() || !Area->HotArea() || !Area->HotArea()->Chosen) return;
    QAccessible::State Changed;
    Changed.checked = true;
    QAccessibleStateChangeEvent Event(Area, Changed);
    QAccessible::updateAccessibility(&Event);
}
