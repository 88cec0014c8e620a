// The tray menu's "Start at Login" and "About Vesker" offscreen: the item
// shows what the autostart folder holds, each time the menu opens, and a
// choice writes or removes the entry there.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <memory>

#include "VeskAbout.h"
#include "VeskSettings.h"
#include "VeskStartAtLogin.h"
#include "VeskU.h"

namespace {

class FormFeaturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        // The user's configuration folder is the test's own.
        qputenv("XDG_CONFIG_HOME", Dir.filePath(QStringLiteral("config")).toLocal8Bit());
        Entry = QString::fromStdString(
            AutostartEntryPath(Dir.filePath(QStringLiteral("config")).toStdString()));
        TForm1::SetErrorReporter([this](const QString& Text) { Errors << Text; });
        Form = std::make_unique<TForm1>(Dir.filePath(QStringLiteral("vesker.ini")).toStdString());
    }
    void TearDown() override {
        Form.reset();
        TForm1::SetErrorReporter(nullptr);
        qunsetenv("XDG_CONFIG_HOME");
    }
    void OpenMenu() { emit Form->PopupMenu1->aboutToShow(); }
    QByteArray ReadEntry() const {
        QFile File(Entry);
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
    }

    QTemporaryDir Dir;
    QString Entry;
    QStringList Errors;
    std::unique_ptr<TForm1> Form;
};

TEST_F(FormFeaturesTest, StartAtLoginWritesTheEntryAndShowsWhatTheSystemHas) {
    QAction* Item = Form->StartAtLogin1;
    EXPECT_FALSE(Item->isChecked()); // off until the user turns it on

    Item->trigger();
    EXPECT_TRUE(Item->isChecked());
    const QByteArray Text = ReadEntry();
    EXPECT_EQ(Text.toStdString(), AutostartEntryText(ProgramPath()));
    EXPECT_TRUE(
        Text.contains("\nExec=\"" + QByteArray::fromStdString(ProgramPath()) + "\" --tray\n"))
        << Text.toStdString();

    // Removed by hand: the menu shows it unchecked when it opens next.
    ASSERT_TRUE(QFile::remove(Entry));
    EXPECT_TRUE(Item->isChecked());
    OpenMenu();
    EXPECT_FALSE(Item->isChecked());
    // Made by another copy of the program: not this one's.
    SetStartAtLogin(qgetenv("XDG_CONFIG_HOME").toStdString(), "/usr/bin/vesker", true);
    OpenMenu();
    EXPECT_FALSE(Item->isChecked());

    Item->trigger();
    OpenMenu();
    EXPECT_TRUE(Item->isChecked());
    Item->trigger();
    EXPECT_FALSE(Item->isChecked());
    EXPECT_FALSE(QFile::exists(Entry));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
}

TEST_F(FormFeaturesTest, StartAtLoginRefusedIsReportedAndStaysUnchecked) {
    QFile Blocker(Dir.filePath(QStringLiteral("config")));
    ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    Blocker.close();
    Form->StartAtLogin1->trigger();
    EXPECT_FALSE(Form->StartAtLogin1->isChecked());
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors[0], QStringLiteral("Unable to write to %1: Not a directory.").arg(Entry));
}

TEST_F(FormFeaturesTest, AboutShowsTheAboutTextInOneBox) {
    Form->About1->trigger();
    Form->About1->trigger(); // chosen again while open: the same box
    const QList<QMessageBox*> Boxes = Form->findChildren<QMessageBox*>(QStringLiteral("AboutBox"));
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes[0]->isVisible());
    EXPECT_FALSE(Boxes[0]->isModal()); // the watcher goes on
    EXPECT_EQ(Boxes[0]->windowTitle(), QStringLiteral("About Vesker"));
    // The window's own languages; the address is a link the browser opens.
    const QString Text = Boxes[0]->text();
    EXPECT_TRUE(Text.startsWith(QStringLiteral("Vesker %1<br>").arg(VeskerVersion())))
        << Text.toStdString();
    EXPECT_TRUE(Text.contains(QStringLiteral("Spells amounts in words: Indonesian, English.<br>")));
    EXPECT_FALSE(Text.contains(QStringLiteral("Serbian")));
    EXPECT_TRUE(
        Text.contains(QStringLiteral("Source: <a href=\"%1\">%1</a><br>").arg(VeskerHomepage())));
    EXPECT_EQ(Boxes[0]->textFormat(), Qt::RichText);
    auto* Label = Boxes[0]->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(Label, nullptr);
    EXPECT_TRUE(Label->openExternalLinks());
    EXPECT_TRUE(Label->textInteractionFlags() & Qt::LinksAccessibleByMouse);
    Boxes[0]->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Form->findChildren<QMessageBox*>(QStringLiteral("AboutBox")).isEmpty());
}

} // namespace
