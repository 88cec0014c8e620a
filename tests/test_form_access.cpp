// TForm1 as assistive technologies see it (Qt's accessible interfaces, which
// AT-SPI and UI Automation tell), and the keys that do what the hot areas do.
// e2e/accessible.sh checks the same through AT-SPI itself.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "VeskU.h"
#include "VeskWidgets.h"

namespace {

QAccessibleInterface* View(QObject* Object) {
    return QAccessible::queryAccessibleInterface(Object);
}

std::vector<std::pair<QAccessible::Role, QString>> Children(QAccessibleInterface* Parent) {
    std::vector<std::pair<QAccessible::Role, QString>> Told;
    for (int I = 0; I < Parent->childCount(); ++I) {
        QAccessibleInterface* Child = Parent->child(I);
        if (!Child) {
            Told.emplace_back(QAccessible::NoRole, QStringLiteral("(none)"));
            continue;
        }
        Told.emplace_back(Child->role(), Child->text(QAccessible::Name));
        EXPECT_EQ(Parent->indexOfChild(Child), I) << Child->text(QAccessible::Name).toStdString();
        EXPECT_EQ(Child->parent(), Parent);
    }
    return Told;
}

class FormAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        TForm1::SetErrorReporter([this](const QString& Text) { Errors << Text; });
        QGuiApplication::clipboard()->setText(QStringLiteral("start"));
        Form = std::make_unique<TForm1>(Dir.filePath(QStringLiteral("vesker.ini")).toStdString());
        Form->show();
    }
    void TearDown() override {
        Form.reset();
        TForm1::SetErrorReporter(nullptr);
    }
    // A press as a screen reader makes it: its effect comes from the event loop.
    void Press(TImage* Area) {
        QAccessibleActionInterface* Actions = View(Area)->actionInterface();
        ASSERT_NE(Actions, nullptr);
        Actions->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
    }
    bool Checked(TImage* Area) { return View(Area)->state().checked; }
    QString Words() const { return Form->memVesk->toPlainText(); }

    QTemporaryDir Dir;
    QStringList Errors;
    std::unique_ptr<TForm1> Form;
};

TEST_F(FormAccessTest, TheWindowTellsOnlyWhatIsOnScreenEachNamed) {
    TForm1& F = *Form;
    QAccessibleInterface* Window = View(&F);
    EXPECT_EQ(Window->role(), QAccessible::Window);
    EXPECT_EQ(Window->text(QAccessible::Name), "Vesker");
    const std::vector<std::pair<QAccessible::Role, QString>> OnScreen = {
        {QAccessible::Button, "Close"},
        {QAccessible::Button, "Hide Window"},
        {QAccessible::RadioButton, "English"},
        {QAccessible::RadioButton, "Indonesia"},
        {QAccessible::RadioButton, "Check Clipboard"},
        {QAccessible::RadioButton, "Don't Check"},
        {QAccessible::StaticText, "Check Clipboard"}, // the mode's caption
        {QAccessible::EditableText, "Amount"},
        {QAccessible::EditableText, "Words"},
    };
    EXPECT_EQ(Children(Window), OnScreen);
    // Neither the hidden button nor the words box's own scroll bars.
    for (QWidget* Hidden : std::initializer_list<QWidget*>{
             F.BitBtn1, F.Image1, F.imgIna, F.imgUK, F.Image8, F.Image9, F.lblValue, F.scrVesk})
        EXPECT_EQ(Window->indexOfChild(View(Hidden)), -1) << Hidden->objectName().toStdString();
    EXPECT_EQ(View(F.memVesk)->childCount(), 0);

    // Words too long for the box: its scroll bar is on screen, and told.
    F.State.Words.Suffix = std::string(100, 'W');
    F.txtNominal->setText(QStringLiteral("777777777777777"));
    ASSERT_TRUE(F.scrVesk->isVisible());
    std::vector<std::pair<QAccessible::Role, QString>> WithBar = OnScreen;
    WithBar.emplace_back(QAccessible::ScrollBar, QString());
    EXPECT_EQ(Children(Window), WithBar);
    F.txtNominal->setText(QStringLiteral("5"));
    EXPECT_EQ(Children(Window), OnScreen);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
}

// Each hot area's press action does what its click does.
TEST_F(FormAccessTest, EachHotAreaIsPressedAsItIsClicked) {
    TForm1& F = *Form;
    QTest::keyClicks(F.txtNominal, QStringLiteral("21"));
    ASSERT_EQ(Words(), "Dua Puluh Satu");
    struct TRow {
        TImage* Area;
        const char* Key;
        std::function<void()> Then;
    };
    const TRow Rows[] = {
        {F.Image4, "Alt+E",
         [&] {
             EXPECT_EQ(F.State.CurrentLanguage, LangEnglish);
             EXPECT_TRUE(F.imgUK->isVisible());
             EXPECT_FALSE(F.imgIna->isVisible());
             EXPECT_EQ(Words(), "Twenty One");
             EXPECT_EQ(QGuiApplication::clipboard()->text(), "Twenty One");
             EXPECT_TRUE(Checked(F.Image4));
             EXPECT_FALSE(Checked(F.Image5));
         }},
        {F.Image5, "Alt+I",
         [&] {
             EXPECT_EQ(F.State.CurrentLanguage, LangIndonesian);
             EXPECT_TRUE(F.imgIna->isVisible());
             EXPECT_EQ(Words(), "Dua Puluh Satu");
             EXPECT_TRUE(Checked(F.Image5));
             EXPECT_FALSE(Checked(F.Image4));
         }},
        {F.Image7, "Alt+D",
         [&] {
             EXPECT_FALSE(F.State.ClipboardChecking);
             EXPECT_EQ(F.lblClip->text(), "Don't Check");
             EXPECT_TRUE(Checked(F.Image7));
             EXPECT_FALSE(Checked(F.Image6));
             // The hot areas leave the tray menu's check mark alone.
             EXPECT_TRUE(F.CheckClipboard1->isChecked());
         }},
        {F.Image6, "Alt+C",
         [&] {
             EXPECT_TRUE(F.State.ClipboardChecking);
             EXPECT_EQ(F.lblClip->text(), "Check Clipboard");
             EXPECT_TRUE(Checked(F.Image6));
             EXPECT_FALSE(Checked(F.Image7));
         }},
        {F.Image3, "",
         [&] {
             // No notification area offscreen: hiding minimises.
             EXPECT_TRUE(F.isMinimized());
         }},
    };
    for (const TRow& R : Rows) {
        SCOPED_TRACE(R.Area->objectName().toStdString());
        QAccessibleInterface* Area = View(R.Area);
        ASSERT_NE(Area->actionInterface(), nullptr);
        EXPECT_EQ(Area->actionInterface()->actionNames(),
                  QStringList{QAccessibleActionInterface::pressAction()});
        EXPECT_EQ(Area->actionInterface()->keyBindingsForAction(
                      QAccessibleActionInterface::pressAction()),
                  *R.Key ? QStringList{QString::fromLatin1(R.Key)} : QStringList());
        EXPECT_FALSE(Area->state().focusable);
        Press(R.Area);
        R.Then();
    }
    QSignalSpy Ended(&F, &TForm1::Terminate);
    Press(F.Image2);
    EXPECT_EQ(Ended.size(), 1);
    EXPECT_TRUE(F.UserChoseEnd());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
}

// A press whose conversion fails reports as a click does, and the marker
// (and the choice told) stays as it was.
TEST_F(FormAccessTest, AFailedSwitchLeavesTheChoiceAsShown) {
    TForm1& F = *Form;
    F.txtNominal->setText(QStringLiteral(",,,"));
    Press(F.Image4);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(F.imgIna->isVisible());
    EXPECT_TRUE(Checked(F.Image5));
    EXPECT_FALSE(Checked(F.Image4));
}

TEST_F(FormAccessTest, TheFieldAndTheWordsAreNamedAndReadable) {
    TForm1& F = *Form;
    QAccessibleInterface* Field = View(F.txtNominal);
    EXPECT_EQ(Field->text(QAccessible::Name), "Amount");
    QTest::keyClicks(F.txtNominal, QStringLiteral("1250"));
    ASSERT_NE(Field->textInterface(), nullptr);
    EXPECT_EQ(Field->textInterface()->text(0, Field->textInterface()->characterCount()), "1250");

    QAccessibleInterface* Box = View(F.memVesk);
    EXPECT_EQ(Box->text(QAccessible::Name), "Words");
    // Disabled for input, as stored; told as enabled read-only text, so that
    // a screen reader reads its words and does not call them unavailable.
    ASSERT_FALSE(F.memVesk->isEnabled());
    const QAccessible::State State = Box->state();
    EXPECT_FALSE(State.disabled);
    EXPECT_TRUE(State.readOnly);
    EXPECT_FALSE(State.editable);
    EXPECT_FALSE(State.focusable);
    EXPECT_TRUE(State.multiLine);
    QAccessibleTextInterface* Text = Box->textInterface();
    ASSERT_NE(Text, nullptr);
    const QString Words = QStringLiteral("Seribu Dua Ratus Lima Puluh");
    ASSERT_EQ(F.memVesk->toPlainText(), Words);
    EXPECT_EQ(Text->characterCount(), Words.size());
    EXPECT_EQ(Text->text(0, Text->characterCount()), Words);
    EXPECT_EQ(Text->text(7, 10), "Dua");
    EXPECT_EQ(Box->text(QAccessible::Value), Words);
    int Start = -1, End = -1;
    EXPECT_EQ(Text->textAtOffset(8, QAccessible::WordBoundary, &Start, &End), "Dua");
    EXPECT_EQ(Start, 7);
    EXPECT_EQ(End, 10);
    // Where each character is on the screen, and back.
    const QRect Third = Text->characterRect(2);
    ASSERT_TRUE(Third.isValid());
    EXPECT_TRUE(Box->rect().contains(Third.center()));
    EXPECT_EQ(Text->offsetAtPoint(Third.center()), 2);
    EXPECT_EQ(Text->offsetAtPoint(Box->rect().topLeft() - QPoint(5, 5)), -1);
    EXPECT_EQ(Text->selectionCount(), 0);
}

// Alt+E, Alt+I, Alt+C and Alt+D in the field do what the hot areas do and
// type nothing; the field's own keys and its filter are as they were.
TEST_F(FormAccessTest, AltKeysDoWhatTheHotAreasDo) {
    TForm1& F = *Form;
    F.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F));
    QTest::keyClicks(F.txtNominal, QStringLiteral("12"));
    const auto Key = [&F](Qt::Key K, Qt::KeyboardModifiers Held) {
        QTest::keyClick(F.txtNominal, K, Held);
        EXPECT_EQ(F.txtNominal->text(), "12") << QKeySequence(K | Held).toString().toStdString();
    };
    Key(Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(F.State.CurrentLanguage, LangEnglish);
    EXPECT_TRUE(F.imgUK->isVisible());
    EXPECT_EQ(Words(), "Twelve");
    Key(Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(F.State.CurrentLanguage, LangIndonesian);
    EXPECT_EQ(Words(), "Dua Belas");
    Key(Qt::Key_D, Qt::AltModifier);
    EXPECT_FALSE(F.State.ClipboardChecking);
    EXPECT_EQ(F.lblClip->text(), "Don't Check");
    Key(Qt::Key_D, Qt::AltModifier); // the same choice again changes nothing
    EXPECT_FALSE(F.State.ClipboardChecking);
    Key(Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(F.State.ClipboardChecking);
    EXPECT_EQ(F.lblClip->text(), "Check Clipboard");
    // With Ctrl they are no switches (Ctrl+C copies, Ctrl+E goes to the end).
    for (Qt::Key K : {Qt::Key_E, Qt::Key_D}) Key(K, Qt::ControlModifier);
    Key(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(F.State.CurrentLanguage, LangIndonesian);
    F.txtNominal->selectAll();
    QTest::keyClick(F.txtNominal, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12");
    EXPECT_TRUE(F.State.ClipboardChecking);
    // Other letters with Alt still type nothing; the limit still holds.
    F.txtNominal->deselect();
    F.txtNominal->end(false);
    Key(Qt::Key_X, Qt::AltModifier);
    Key(Qt::Key_K, Qt::AltModifier);
    QTest::keyClicks(F.txtNominal, QStringLiteral("34567890123456789"));
    EXPECT_EQ(F.txtNominal->text(), "123456789012345");
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
}

} // namespace
