/*
 * Opens the real dialogs of DialogPrompter and some plain windows and acts in them as a user
 * would, checking answers, texts, sizes and focus. A question returns its answer once its dialog
 * has closed, so the steps for that dialog have to be queued with inNextDialog beforehand. Notices
 * are different: they do not wait, and the test goes on while one is showing. Further tests check
 * the Hungarian texts of Qt's own dialogs and the order kept by MoverLists.
 */
#include "core/clock.h"
#include "gui_support/gestures.h"
#include "kit/dialog_prompter.h"
#include "kit/mover_lists.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zan::test {
namespace {

void pressInNextDialog(Qt::Key key)
{
    // The key is captured by value because the handler runs after this function has returned.
    inNextDialog([key](QWidget& dialog) { press(dialog, key); });
}

void typeInNextDialog(const QString& text)
{
    inNextDialog([text](QWidget& dialog) { keys(dialog, text); });
}

class Dialogs : public testing::Test {
protected:
    FixedClock clock{Date(2025, 3, 15)};
    // Built from clock, so it must be declared after it.
    DialogPrompter user{clock};
};

TEST_F(Dialogs, AQuestionSpeaksHungarianAndEscNeverMeansYes)
{
    inNextDialog([](QWidget& dialog) {
        auto& box = dynamic_cast<QMessageBox&>(dialog);
        EXPECT_EQ(box.windowTitle(), "Figyelmeztető kérdés");
        EXPECT_EQ(box.button(QMessageBox::Yes)->text(), "&Igen");
        picture(box, "question");
        press(box, Qt::Key_Return);
    });
    // Return presses the default button. With Answer::No given as the default the result is false;
    // the next question gives none and Return means yes.
    EXPECT_FALSE(user.confirm("Törli <b>ezt</b>?", Answer::No));
    pressInNextDialog(Qt::Key_Return);
    EXPECT_TRUE(user.confirm("Menti?"));
    pressInNextDialog(Qt::Key_Escape);
    EXPECT_FALSE(user.confirm("Menti?"));
    // Where there are three answers, Esc means Cancel and not No.
    pressInNextDialog(Qt::Key_Escape);
    EXPECT_EQ(user.askYesNoCancel("Menti?"), Answer::Cancel);
}

TEST_F(Dialogs, AChoiceKeepsItsOrderAndTellsWhenNoneWasMade)
{
    // The last number is the preselected answer. Answers count from 1, which leaves 0 free to tell
    // that none was chosen.
    const Choice choice{"Nyomtatja?", {"Igen", "Nem, kilép", "Nem, megnézi mégegyszer"}, 3};
    inNextDialog([&](QWidget& dialog) {
        QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
        // findChildren follows the tree of objects, so the buttons are sorted by their place on
        // the screen.
        std::ranges::sort(buttons, {}, &QWidget::x);
        QStringList captions;
        for (const QPushButton* button : buttons)
            captions << button->text();
        // The second caption has taken N as its letter, so the third moves on to e.
        EXPECT_EQ(captions, QStringList({"&Igen", "&Nem, kilép", "N&em, megnézi mégegyszer"}));
        picture(dialog, "valasz");
        press(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(user.valasz(choice), 3);
    pressInNextDialog(Qt::Key_Escape);
    EXPECT_EQ(user.valasz(choice), 0);

    // The repeat question of the payroll run answers to its letters, with or without Alt.
    const Choice repeat{"Erre a tárgyhóra már volt bérszámfejtés!\nFeldolgozás ismétlés lesz?", {"Igen", "Nem"}};
    const auto answerBy = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        inNextDialog([=](QWidget& dialog) {
            QTest::keyClick(dialog.windowHandle(), key, modifiers);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 1000)); // the button shows its press
        });
    };
    answerBy(Qt::Key_I, Qt::NoModifier);
    EXPECT_EQ(user.valasz(repeat), 1);
    answerBy(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(user.valasz(repeat), 2);
}

TEST_F(Dialogs, AnInputComesBackInTheTypeThatWasGiven)
{
    // The type of the value passed in decides how the text is read: 3 asks for a number, 0.5 takes
    // a decimal comma, and a Date completes 25.1.2 to 2 January 2025.
    typeInNextDialog("1250\n");
    EXPECT_EQ(user.egyinput("Összeg:", 3), Value(1250));
    typeInNextDialog("12,5\n");
    EXPECT_EQ(user.egyinput("Százalék:", 0.5_n), Value(12.5_n));
    typeInNextDialog("25.1.2\n");
    EXPECT_EQ(user.egyinput("Dátum:", Date()), Value(Date(2025, 1, 2)));
    inNextDialog([](QWidget& dialog) {
        keys(dialog, "titok");
        EXPECT_FALSE(child<QLineEdit>(dialog, "value").displayText().contains("titok"));
        picture(dialog, "egyinput");
        press(dialog, Qt::Key_Escape);
    });
    // Esc gives back the value passed in, not the text typed so far.
    EXPECT_EQ(user.egyinput("Jelszó:", "régi", true), Value("régi"));
}

TEST_F(Dialogs, ATitleStandsWholeBetweenTheButtonsOfItsBarAndAShortOneLeavesTheDialogAsWideAsItsContents)
{
    // The system centres a title in bold, with up to three buttons, each as wide as the bar is high, on one side.
    const auto titleRoom = [](const QWidget& dialog) {
        QFont bold = dialog.font();
        bold.setBold(true);
        // Six bar heights are three buttons on one side and the same room on the other, because
        // the title stays centred.
        return QFontMetrics(bold).horizontalAdvance(dialog.windowTitle())
               + 6 * dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dialog);
    };
    const struct {
        const char* what;
        const char* picture;
        std::function<void()> open;
    } cases[] = {
        {"the own list's value prompt", "egyinput-szam", [this] { user.egyinput("fix paraméter", 0); }},
        {"a date's prompt", "egyinput-datum", [this] { user.egyinput("Dátum:", Date()); }},
        {"a message", "uzenet", [this] { user.inform("Kész !"); }},
        {"a choice", "valasz-rovid",
         [this] {
             user.valasz({"Mehet?", {"Igen", "Nem"}});
         }},
    };
    // The handler captures by reference, which holds because each.open() runs the dialog before
    // the loop moves on.
    for (const auto& each : cases) {
        inNextDialog([&](QWidget& dialog) {
            picture(dialog, each.picture);
            EXPECT_GE(dialog.width(), titleRoom(dialog)) << each.what << ": " << dialog.windowTitle().toStdString();
            press(dialog, Qt::Key_Escape);
        });
        each.open();
    }

    Window form({user, clock}, "proba", "Próba");
    form.body().row(form.textField("name").width(60));
    form.show();
    // Makes sure that the contents are the wider part; if the title were wider, the next check
    // would not tell whether a short title adds width.
    EXPECT_GT(form.layout()->totalSizeHint().width(), titleRoom(form));
    EXPECT_EQ(form.width(), form.layout()->totalSizeHint().width());
}

TEST_F(Dialogs, ARealMessageBoxFromACheckLeavesTheFieldAsItWas)
{
    Window window({user, clock}, "proba", "Próba");
    Input& code = window.textField("code");
    // Accepts only `jó`, so leaving the field after the first letter is refused.
    code.check([&] { return code.text() == "jó" ? Verdict() : Refusal{"Hibás!"}; });
    window.body().row(code, window.textField("next"));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    keys(window, "j");
    // Must be queued before the click, since the click opens the message box and waits in it.
    pressInNextDialog(Qt::Key_Return);
    click(window, "next");
    // The message box took the activation, and keys reach the window only once it is active again.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The `ó` is added to the `j`, which proves that the refusal kept the text, the cursor and the
    // focus; a selected text would have been replaced and given `ó`.
    keys(window, "ó\n");
    EXPECT_EQ(code.text(), "jó");
    EXPECT_EQ(focusedName(window), "next");

    user.notice("Kész!", Prompter::untilKey);
    EXPECT_EQ(user.shownNotice(), "Kész!");
    // The key does two things: it takes the notice away and still reaches the field, which then
    // shows `a`.
    QTest::keyClick(window.windowHandle(), Qt::Key_A);
    EXPECT_EQ(user.shownNotice(), "");
    EXPECT_EQ(shown(window, "next"), "a");
}

TEST_F(Dialogs, ANoticeStandsOverTheFormThatRaisedIt)
{
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.setGeometry(0, 0, 1200, 700);
    QMdiSubWindow* form = area->addSubWindow(new QLineEdit);
    // The form lies to the right of and below the middle of the main window, about (600, 350), so
    // a notice centred on the main window would fall outside it.
    form->setGeometry(640, 360, 320, 200);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    // The focus marks this form as the one that the notice belongs to.
    form->widget()->setFocus();

    user.notice("Érvénytelen dátum!", Prompter::refusalTime);
    // Kept in a variable because the iterator found below points into this list.
    const auto notices = QApplication::topLevelWidgets();
    const auto notice = std::ranges::find(notices, QString("notice"), &QObject::objectName);
    ASSERT_NE(notice, notices.end());
    const QRect formOnScreen(form->mapToGlobal(QPoint(0, 0)), form->size());
    EXPECT_TRUE(formOnScreen.contains((*notice)->geometry().center()))
        << (*notice)->geometry().center().x() << ',' << (*notice)->geometry().center().y();
}

TEST_F(Dialogs, QtsOwnDialogsWriteDatesWithHungarianMonthsAndSizesInBytes)
{
    // The file dialog shows each file's date in the system's way.
    EXPECT_EQ(QLocale::system().monthName(12, QLocale::ShortFormat), "dec.");
    EXPECT_TRUE(QLocale::system().toString(QDate(2025, 12, 1), QLocale::LongFormat).contains("december"));
    // And a file's size, whatever the system's own language.
    EXPECT_EQ(QLocale::system().formattedDataSize(1), "1 bájt");
}

TEST_F(Dialogs, QtsFileDialogNamesItsColumnsAndAFoldersTypeInHungarian)
{
    const QTemporaryDir dir;
    const QFileSystemModel model;
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Típus");
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(dir.path())), "Mappa");
    EXPECT_EQ(QFileIconProvider().type(QFileInfo("/")), "Meghajtó");
    // Words that are not the file dialog's stay as they are.
    EXPECT_EQ(QCoreApplication::translate("Zantovar", "Folder"), "Folder");
}

TEST_F(Dialogs, AWindowOpensAtItsLastSize)
{
    const auto sizeAtOpening = [&] {
        Window window({user, clock}, "meret", "Méret");
        window.setPreferredSize(400, 300);
        window.show();
        // Read before the resizing, so it is the size that the window opened with. The new size is
        // left for the next call.
        const QSize size = window.size();
        window.resize(520, 340);
        press(window, Qt::Key_Escape);
        return size;
    };
    EXPECT_EQ(sizeAtOpening(), QSize(400, 300));
    // The same preferred size is asked for again, but the remembered 520 × 340 wins over it.
    EXPECT_EQ(sizeAtOpening(), QSize(520, 340));
}

TEST_F(Dialogs, MoverListsKeepTheOrderOfChoosing)
{
    Window window({user, clock}, "proba", "Próba");
    MoverLists& lists = window.make<MoverLists>(QStringList{"berlist", "zanber", "zantovar"});
    window.body().fill(lists);
    window.show();
    // Row 2 is zantovar, which goes over first. cmdAddAll then appends the remaining two in their
    // own order.
    child<QListWidget>(window, "lstSource").setCurrentRow(2);
    click(window, "cmdAdd");
    click(window, "cmdAddAll");
    EXPECT_EQ(lists.selected(), QStringList({"zantovar", "berlist", "zanber"}));
    // Row 1 of the chosen list is now berlist.
    child<QListWidget>(window, "lstSelected").setCurrentRow(1);
    click(window, "cmdRemove");
    EXPECT_EQ(lists.selected(), QStringList({"zantovar", "zanber"}));
    picture(window, "mover");
}

} // namespace
} // namespace zan::test
