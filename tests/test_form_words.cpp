// The window's Words submenu offscreen: the options from the settings file,
// a change from the menu converting again, the suffix dialog, the save.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QInputDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>

#include "VeskU.h"
#include "VeskWidgets.h"

namespace {

// Gives a test its own temporary folder, settings path, list of reported errors and window. The
// tests run the window in process: they write the file, create the form, drive its actions, then
// reset Form, since the destruction is what saves the settings that ReadIni compares afterwards.
class FormWordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Ini = Dir.filePath(QStringLiteral("vesker.ini"));
        // Installed before any form exists, because reading the file in the constructor can
        // already report something. The lambda holds this, so it must not outlive the fixture.
        TForm1::SetErrorReporter([this](const QString& Text) { Errors << Text; });
        // The clipboard is shared by the whole process; a fixed text keeps the words copied by one
        // test from being the starting point of the next.
        Clipboard()->setText(QStringLiteral("start"));
    }
    void TearDown() override {
        // The form goes first, while the reporter still stands, so an error during its save lands
        // in Errors. Dropping the reporter first would lose it.
        Form.reset();
        TForm1::SetErrorReporter(nullptr);
    }
    static QClipboard* Clipboard() { return QGuiApplication::clipboard(); }
    // Replaces the whole file and writes the bytes as they are, without text mode, so the \r\n in
    // the tests reaches the form unchanged. It must run before Create to be read at the start.
    void WriteIni(const QByteArray& Bytes) {
        QFile File(Ini);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Bytes);
    }
    // A file that cannot be opened reads as empty, so a save that wrote nothing fails the
    // comparison instead of stopping the test.
    QByteArray ReadIni() const {
        QFile File(Ini);
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
    }
    // The new form is built before the assignment destroys the old one. A test that starts the
    // program twice therefore resets Form first; otherwise the second form would read the file
    // before the first had saved it.
    TForm1& Create() {
        Form = std::make_unique<TForm1>(Ini.toStdString());
        Form->show();
        return *Form;
    }
    QString Words() const { return Form->memVesk->toPlainText(); }
    // Answers the next suffix dialog with Text (or cancels it) once it is open;
    // with no Text, OK on what it shows.
    void AnswerSuffixDialog(const std::optional<QString>& Text, bool Accept) {
        // The dialog blocks the caller in its own event loop, so the answer is queued beforehand
        // and runs inside that loop: call this before triggering Suffix1. Text and Accept are
        // captured by value because the lambda runs after this function has returned.
        QTimer::singleShot(0, [Text, Accept] {
            auto* Dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(Dialog, nullptr);
            if (Text) Dialog->setTextValue(*Text);
            if (Accept)
                Dialog->accept();
            else
                Dialog->reject();
        });
    }

    QTemporaryDir Dir;
    QString Ini;
    QStringList Errors;
    std::unique_ptr<TForm1> Form;
};

TEST_F(FormWordsTest, SubmenuFollowsSetLanguageWithItsGroups) {
    TForm1& F = Create();
    const QList<QAction*> Items = F.PopupMenu1->actions();
    // indexOf gives -1 for an action that is not in the menu; without the check below, Languages +
    // 1 would then be 0 and compare the wrong item.
    const qsizetype Languages = Items.indexOf(F.SetLanguage1);
    ASSERT_GE(Languages, 0);
    // value() yields null past the end of the list, so a missing submenu fails here rather than
    // reading outside the list.
    EXPECT_EQ(Items.value(Languages + 1), F.Words1);
    EXPECT_EQ(F.Words1->text(), "Words");
    QStringList Captions;
    // Separators become "-" so that one list comparison checks the captions, their order and where
    // the groups divide.
    for (QAction* A : F.Words1->menu()->actions())
        Captions << (A->isSeparator() ? QStringLiteral("-") : A->text());
    EXPECT_EQ(Captions, QStringList({"Classic (Milyar, Trilyun)",
                                     "KBBI (Miliar, Triliun)",
                                     "-",
                                     "Title Case",
                                     "lower case",
                                     "UPPER CASE",
                                     "Sentence case",
                                     "-",
                                     "Plain Numbers",
                                     "Indonesian Amounts (Rp 1.250.000,00)",
                                     "-",
                                     "Suffix...",
                                     "-",
                                     "No Currency",
                                     "Rupiah and Sen (IDR)",
                                     "Dollars and Cents (USD)",
                                     "Dinars and Para (RSD)",
                                     "-",
                                     "Cents in Words",
                                     "Cheque Line (and 56/100)",
                                     "-",
                                     "Spaces (Twenty One)",
                                     "Hyphens (Twenty-One)"}));
    // The defaults are checked, one item in each group.
    for (QAction* A : {F.Classic1, F.TitleCase1, F.PlainAmounts1}) EXPECT_TRUE(A->isChecked());
    for (QAction* A : {F.Kbbi1, F.LowerCase1, F.UpperCase1, F.SentenceCase1, F.IndonesianAmounts1})
        EXPECT_FALSE(A->isChecked());
}

// Every value of the options' one table is an item of the Words menu, and
// choosing it sets that value and nothing else.
TEST_F(FormWordsTest, EveryValueOfTheTableIsAnItem) {
    TForm1& F = Create();
    for (const TWordValueRow& V : WordValues) {
        // The table names the action by its object name, so an item is found without the test
        // listing the form's fields.
        QAction* Item = F.Words1->menu()->findChild<QAction*>(QString::fromLatin1(V.Action));
        ASSERT_NE(Item, nullptr) << V.Action;
        EXPECT_EQ(Item->text(), QString::fromUtf8(V.Caption));
        // Copied before the click and changed in one choice, so the comparison also catches an
        // item that disturbs another choice. The form is shared by the whole loop, so a row starts
        // from what the earlier rows left chosen.
        TWordOptions Want = F.State.Words;
        SetWordChoiceValue(Want, V.Choice, V.Value);
        Item->trigger();
        EXPECT_EQ(F.State.Words, Want) << V.Action;
        EXPECT_TRUE(Item->isChecked()) << V.Action;
    }
}

TEST_F(FormWordsTest, OptionsFromTheFileShapeTheWatchersWords) {
    // The value kbbi is in lower case here, and its item must still come out checked.
    WriteIni("[Words]\r\nAmounts=Indonesian\r\nSuffix=Rupiah\r\nIndonesian=kbbi\r\n");
    TForm1& F = Create();
    EXPECT_TRUE(F.IndonesianAmounts1->isChecked());
    EXPECT_TRUE(F.Kbbi1->isChecked());
    Clipboard()->setText(QStringLiteral("Rp 1.250.000,00"));
    // The timer's handler is called directly, so the test does not wait for a tick. It takes the
    // amount from the clipboard, fills the field with bare digits and puts the words back on the
    // clipboard.
    F.Timer1Timer();
    EXPECT_EQ(F.txtNominal->text(), "1250000");
    EXPECT_EQ(Words(), "Satu Juta Dua Ratus Lima Puluh Ribu Rupiah");
    EXPECT_EQ(Clipboard()->text(), "Satu Juta Dua Ratus Lima Puluh Ribu Rupiah");
    // Amounts with cents or misplaced dots are left alone.
    for (const char* Refused : {"1.250.000,50", "12.50"}) {
        // In the Indonesian reading a comma starts the cents and a dot must part groups of three
        // digits: 1.250.000,50 has cents that are not zero, and 12.50 has a group of two. The
        // field keeps 1250000 from the amount before.
        Clipboard()->setText(QString::fromLatin1(Refused));
        F.Timer1Timer();
        EXPECT_EQ(Clipboard()->text(), Refused);
        EXPECT_EQ(F.txtNominal->text(), "1250000");
    }
    Clipboard()->setText(QStringLiteral("1.001.000"));
    F.Timer1Timer();
    EXPECT_EQ(Words(), "Satu Juta Seribu Rupiah");
    // Amounts longer than 19 characters are read whole, never cut.
    Clipboard()->setText(QStringLiteral("IDR 100.000.000.000.000"));
    F.Timer1Timer();
    EXPECT_EQ(Words(), "Seratus Triliun Rupiah");
    Clipboard()->setText(QStringLiteral("Rp. 100.000.000.000,75"));
    // Cut to 19 characters this would lose ",75" and pass as a whole amount. Staying on the
    // clipboard shows that the cents were seen and the amount refused.
    F.Timer1Timer();
    EXPECT_EQ(Clipboard()->text(), "Rp. 100.000.000.000,75");
    EXPECT_EQ(Words(), "Seratus Triliun Rupiah");
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
}

TEST_F(FormWordsTest, AChoiceConvertsAgainAndOnlyItIsSaved) {
    TForm1& F = Create();
    // Real key presses go through the field's own handling, so the words appear without a call to
    // convert.
    QTest::keyClicks(F.txtNominal, QStringLiteral("1250000"));
    EXPECT_EQ(Words(), "Satu Juta Dua Ratus Lima Puluh Ribu");
    F.UpperCase1->trigger();
    EXPECT_TRUE(F.UpperCase1->isChecked());
    EXPECT_FALSE(F.TitleCase1->isChecked());
    EXPECT_EQ(Words(), "SATU JUTA DUA RATUS LIMA PULUH RIBU");
    EXPECT_EQ(Clipboard()->text(), "SATU JUTA DUA RATUS LIMA PULUH RIBU");
    // The chosen case belongs to the options and not to the language, so the English words come
    // out in capitals too.
    F.English1Click();
    EXPECT_EQ(Words(), "ONE MILLION TWO HUNDRED FIFTY THOUSAND");
    F.SentenceCase1->trigger();
    EXPECT_EQ(Words(), "One million two hundred fifty thousand");
    // With checking off the words change but are not copied.
    F.Image7Click();
    F.TitleCase1->trigger();
    EXPECT_EQ(Words(), "One Million Two Hundred Fifty Thousand");
    // The clipboard still holds the sentence case words copied before checking was turned off.
    EXPECT_EQ(Clipboard()->text(), "One million two hundred fifty thousand");
    F.LowerCase1->trigger();
    Form.reset();
    // Upper, Sentence and Title were chosen on the way, but the last choice is what gets written.
    // Choices still at their defaults have no line in [Words].
    EXPECT_EQ(ReadIni(), "[General]\r\nLanguage=English\r\nCheckClipboard=FALSE\r\n"
                         "[Form]\r\nZTop=0\r\nZLeft=0\r\n[Words]\r\nCase=Lower\r\n");
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
}

// Hyphens from the menu join the English tens and units; Indonesian stays.
TEST_F(FormWordsTest, HyphensJoinTheEnglishTensAndUnits) {
    TForm1& F = Create();
    QAction* Hyphens = F.Words1->menu()->findChild<QAction*>(QStringLiteral("Hyphens1"));
    ASSERT_NE(Hyphens, nullptr);
    F.English1Click();
    // The amount ends in 21 because a hyphen can show only where a ten and a unit meet.
    QTest::keyClicks(F.txtNominal, QStringLiteral("1250021"));
    EXPECT_EQ(Words(), "One Million Two Hundred Fifty Thousand Twenty One");
    Hyphens->trigger();
    EXPECT_EQ(Words(), "One Million Two Hundred Fifty Thousand Twenty-One");
    F.Indonesia1Click();
    EXPECT_EQ(Words(), "Satu Juta Dua Ratus Lima Puluh Ribu Dua Puluh Satu");
    Form.reset();
    EXPECT_NE(ReadIni().indexOf("[Words]\r\nHyphens=Hyphens\r\n"), -1) << ReadIni().toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
}

// The program runs from login to logout, so the file is edited while it runs.
TEST_F(FormWordsTest, AHandEditWhileRunningStaysUnlessChangedInTheProgram) {
    // An editor writes a new file and renames it over the old one.
    const auto Edit = [this](const std::string& Bytes) {
        // The new file lies beside the settings file, so the rename stays within one file system.
        const QString New = Ini + QStringLiteral(".edit");
        QFile File(New);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Bytes.data(), static_cast<qint64>(Bytes.size()));
        // Closing flushes the bytes; renaming before that could put an incomplete file in place.
        File.close();
        ASSERT_EQ(std::rename(New.toLocal8Bit().constData(), Ini.toLocal8Bit().constData()), 0);
    };
    // The two sections the form writes on saving even when nothing was changed. They follow
    // [Words] here because that section was already in the file.
    const std::string Always = "[General]\r\nLanguage=Indonesia\r\nCheckClipboard=TRUE\r\n"
                               "[Form]\r\nZTop=0\r\nZLeft=0\r\n";
    WriteIni("[Words]\r\nSuffix=Rupiah\r\n");
    Create();
    Edit("[Words]\r\nSuffix=Only\r\nCase=Upper\r\n");
    // The form started with Suffix=Rupiah but nothing was chosen in it, so its old value must not
    // overwrite the edit.
    Form.reset();
    EXPECT_EQ(ReadIni().toStdString(), "[Words]\r\nSuffix=Only\r\nCase=Upper\r\n" + Always);

    // A case chosen in the program is saved; the suffix edited meanwhile stays.
    TForm1& Again = Create();
    EXPECT_TRUE(Again.UpperCase1->isChecked());
    Again.LowerCase1->trigger();
    Edit("[Words]\r\nSuffix=Saja\r\nCase=Sentence\r\n" + Always);
    Form.reset();
    // Three values of Case met here: Upper at the start, Lower from the menu and Sentence from the
    // editor. The menu's wins, while Suffix=Saja stays although this form had read Only.
    EXPECT_EQ(ReadIni().toStdString(), "[Words]\r\nSuffix=Saja\r\nCase=Lower\r\n" + Always);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
}

TEST_F(FormWordsTest, SuffixDialogSetsClearsOrKeepsTheSuffix) {
    TForm1& F = Create();
    QTest::keyClicks(F.txtNominal, QStringLiteral("5000"));
    // Queued before the trigger, which does not return until the dialog has closed.
    AnswerSuffixDialog(QStringLiteral("Rupiah Saja"), true);
    F.Suffix1->trigger();
    EXPECT_EQ(F.State.Words.Suffix, "Rupiah Saja");
    EXPECT_EQ(Words(), "Lima Ribu Rupiah Saja");
    EXPECT_EQ(Clipboard()->text(), "Lima Ribu Rupiah Saja");
    AnswerSuffixDialog(QStringLiteral("ignored"), false); // cancelled: nothing changes
    F.Suffix1->trigger();
    EXPECT_EQ(Words(), "Lima Ribu Rupiah Saja");
    Form.reset();
    EXPECT_TRUE(ReadIni().endsWith("[Words]\r\nSuffix=Rupiah Saja\r\n")) << ReadIni().data();

    // Read back at the next start; an empty answer removes it.
    TForm1& Again = Create();
    EXPECT_EQ(Again.State.Words.Suffix, "Rupiah Saja");
    QTest::keyClicks(Again.txtNominal, QStringLiteral("7"));
    EXPECT_EQ(Words(), "Tujuh Rupiah Saja");
    // An empty QString is still an answer and clears the field; std::nullopt would leave the old
    // suffix in it.
    AnswerSuffixDialog(QString(), true);
    Again.Suffix1->trigger();
    EXPECT_EQ(Words(), "Tujuh");
    Form.reset();
    // A suffix that was saved and then cleared keeps its key with nothing after it, unlike one
    // never set, which gets no line.
    EXPECT_TRUE(ReadIni().endsWith("[Words]\r\nSuffix=\r\n")) << ReadIni().data();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
}

TEST_F(FormWordsTest, SuffixOfAHundredCharactersAtMost) {
    // A longer one in the file is cut, said once, and kept whole in the file.
    const QByteArray Long = "[Words]\r\nSuffix=" + QByteArray(1 << 16, 'x') + "\r\n";
    WriteIni(Long);
    TForm1& F = Create();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors[0], "The suffix in " + Ini +
                             " is longer than 100 characters: only its first 100 are used.");
    EXPECT_EQ(F.State.Words.Suffix, std::string(100, 'x'));
    QTest::keyClicks(F.txtNominal, QStringLiteral("2"));
    EXPECT_EQ(Words(), "Dua " + QString(100, 'x'));
    Form.reset();
    // The 100 characters in memory are not written back, as the suffix was not changed in the
    // program.
    EXPECT_TRUE(ReadIni().startsWith(Long)); // [General] and [Form] added after it

    // The dialog's field takes no more either.
    TForm1& Again = Create();
    // The second form reads the same long suffix and reports it again, so the list is emptied to
    // show that the dialog adds no error.
    Errors.clear();
    // U+00E8 takes two bytes in UTF-8, so this tells a limit in characters from one in bytes: 150
    // go in and 100 stay, which are 200 bytes.
    AnswerSuffixDialog(QString(150, QChar(0xE8)), true);
    Again.Suffix1->trigger();
    EXPECT_EQ(QString::fromStdString(Again.State.Words.Suffix), QString(100, QChar(0xE8)));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
}

TEST_F(FormWordsTest, SuffixTheDialogCannotShowIsKeptWhenUnchanged) {
    // Bytes that are no UTF-8 (written by hand, or in another code page).
    WriteIni("[Words]\r\nSuffix=Rupiah \xFF\xFE\r\n");
    TForm1& F = Create();
    // OK is pressed on the text as shown. Taking that text back would replace the two bytes, since
    // neither 0xFF nor 0xFE can occur in UTF-8, so an unchanged answer must leave the stored
    // suffix alone.
    AnswerSuffixDialog(std::nullopt, true);
    F.Suffix1->trigger();
    EXPECT_EQ(F.State.Words.Suffix, "Rupiah \xFF\xFE");
    Form.reset();
    EXPECT_TRUE(ReadIni().startsWith("[Words]\r\nSuffix=Rupiah \xFF\xFE\r\n")) << ReadIni().data();
}

TEST_F(FormWordsTest, ABadPositionDoesNotCostTheWordOptions) {
    WriteIni("[Form]\r\nZTop=x\r\n[Words]\r\nCase=Upper\r\n");
    TForm1& F = Create();
    // The bad ZTop is reported once, and reading goes on to the [Words] section after it.
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(F.UpperCase1->isChecked());
    QTest::keyClicks(F.txtNominal, QStringLiteral("2"));
    EXPECT_EQ(Words(), "DUA");
    Form.reset();
    EXPECT_TRUE(ReadIni().contains("[Words]\r\nCase=Upper\r\n")) << ReadIni().data();
}

} // namespace
