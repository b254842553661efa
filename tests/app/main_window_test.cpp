/*
 * Drives the whole program through its main window: each test starts it with a password, works it
 * by keys, clicks and menu bars, and reads back which bars are live, which forms are open and
 * where their frames stand. The fixture supplies the state the tests share: the installation in
 * data, the running program in app, and user, which records messages and gives prepared answers.
 * Most preparation, such as registering forms with provideForm or saving company data, comes
 * before the start, so that the program finds it when it builds its commands.
 */
#include "app/running_program.h"

#include "core/safe_file.h"
#include "gui_support/gestures.h"
#include "kit/printing.h"
#include "kit/text_viewer.h"
#include "payroll/company/company_folders.h"
#include "payroll/company/registry.h"
#include "rows/zanparm.h"
#include "support/further_company.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>
#include <QTextBrowser>

namespace zan::test {
namespace {

using Desktop = RunningProgram;

// The order matters: liveBars gives back the names that are enabled, in the order asked for and
// parted by spaces, and the tests compare that text as a whole.
const QStringList serviceBars = {"addzip", "import", "beropen", "editLayout", "login"};

TEST_F(Desktop, TheServiceBarsFollowTheRole)
{
    // With this form registered, a grey import bar can only be due to the role.
    provideForm("import");
    startAs(userPassword);
    EXPECT_EQ(liveBars(serviceBars), "addzip login");
    // The ordinary user has addzip and login; the privileged password adds import and beropen, and
    // the administrator's adds editLayout as well.
    for (const auto& [password, bars] : {std::pair{privilegedPassword, "addzip import beropen login"},
                                         {adminPassword, "addzip import beropen editLayout login"}}) {
        // The role changes inside the running program, so the bars greyed at the first login have
        // to come alive without a restart.
        relogin([&](QWidget& login) {
            type(login, "txtPassword", password);
            click(login, "cmdOpen");
        });
        EXPECT_EQ(liveBars(serviceBars), bars);
    }
}

TEST_F(Desktop, AFormNotBuiltYetHasItsBarAndButtonGreyUntilItIsRegistered)
{
    startAs(userPassword);
    MainWindow& window = app->mainWindow();
    EXPECT_EQ(liveBars({"zanevjov", "zanber1", "zanatut", "import", "zangelis"}), "zanber1 zanatut zangelis");
    EXPECT_FALSE(child(window, "cmdzanevjov").isEnabled());
    EXPECT_TRUE(child(window, "cmdzanber1").isEnabled());

    // The form's name ends in the company's year while its bar and button do not: for 2025 the
    // form is zanevjov2025, opened by the bar zanevjov and the button cmdzanevjov.
    provideForm("zanevjov" + QString::number(data.company().ev()));
    // The window already stands with its commands set, so they are worked out again before the new
    // form is looked for.
    window.refreshCommands();
    EXPECT_EQ(liveBars({"zanevjov", "import"}), "zanevjov");
    EXPECT_TRUE(child(window, "cmdzanevjov").isEnabled());
}

TEST_F(Desktop, AFormOpensOnceAndLocksTheServiceFunctionsWhileItIsOpen)
{
    provideForm("zankod");
    provideForm("zanber");
    startAs(adminPassword);
    QWidget& window = app->mainWindow();
    WorkArea& area = app->mainWindow().workArea();
    // Alt+K opens zankod and Ctrl+H opens zanber, in that order, which makes zankod the front
    // entry of the subwindow list below.
    pressKey(Qt::Key_K, Qt::AltModifier);
    pressKey(Qt::Key_H, Qt::ControlModifier);
    // An open form greys its own bar, and either of them greys all the service bars. The bar of
    // zanalk, which is not open, stays live, and so does tile while there are windows to arrange.
    EXPECT_EQ(liveBars(serviceBars + QStringList{"zankod", "zanber", "zanalk", "tile"}), "zanalk tile");
    EXPECT_FALSE(child(window, "cmdaddzip").isEnabled() || child(window, "cmdberopen").isEnabled());

    // Minimising first shows that the button brings the existing window back: the count stays at
    // two, and zankod is active and visible again.
    area.subWindowList().front()->showMinimized();
    click(window, "cmdzankod");
    ASSERT_EQ(area.windows().size(), 2u);
    EXPECT_EQ(area.activeWindow()->objectName(), "zankod");
    EXPECT_TRUE(area.activeWindow()->isVisible());

    // The first Esc closes zankod and frees only its own bar, because zanber still locks addzip.
    // The second closes the last window, which unlocks the service functions and greys tile.
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(liveBars({"zankod", "zanber", "addzip"}), "zankod");
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(liveBars({"zankod", "zanber", "addzip", "tile"}), "zankod zanber addzip");
    EXPECT_TRUE(child(window, "cmdaddzip").isEnabled() && child(window, "cmdberopen").isEnabled());
}

TEST_F(Desktop, AWindowWithAnEditHoldsUpClosingAndTheExit)
{
    provideForm("zankod");
    provideForm("zanber");
    startAs(userPassword);
    app->openForm("zankod");
    app->openForm("zanber");
    // The accessory is opened on top of the two forms, so that the closing below has to deal with
    // both kinds of window.
    pressKey(Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(app->mainWindow().isAccessoryShown());
    auto& edited = dynamic_cast<PlainForm&>(child(app->mainWindow(), "zankod"));
    // Stands for a form with an unsaved edit. The reference stays usable after the attempts to
    // close, because the form refuses them and is not destroyed.
    edited.refusesToClose = true;

    // One Ctrl+F4 closes everything that agrees to close: zanber and the accessory go, although
    // zankod stays.
    pressKey(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(app->isOpen("zanber") || app->mainWindow().isAccessoryShown());
    // The exit is tried by the button while the form refuses and by the bar once it agrees, so
    // both ways are covered and the refusal alone makes the difference.
    click(app->mainWindow(), "cmdexit");
    EXPECT_TRUE(app->isOpen("zankod"));
    EXPECT_FALSE(app->hasEnded());
    edited.refusesToClose = false;
    bar("exit")->trigger();
    EXPECT_TRUE(app->hasEnded());
}

TEST_F(Desktop, AViewerPresentedAsAWorkWindowShowsItsTitleOnItsFrame)
{
    startAs(userPassword);
    // The window is handed over by unique_ptr, so the program owns it from here on and the test
    // looks at it only through the work area.
    app->present("20261229.txt", std::make_unique<TextViewer>(app->windowContext(), "20261229.txt", "sor\n"));
    const WorkArea& area = app->mainWindow().workArea();
    ASSERT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(area.subWindowList().front()->windowTitle(), "20261229.txt");
    picture(app->mainWindow(), "viewer-frame");
}

TEST_F(Desktop, WindowsStepDownFromEitherCorner)
{
    provideForm("zankod");
    provideForm("zanber");
    startAs(userPassword);
    app->openForm("zankod");
    app->openForm("zanber");
    const WorkArea& area = app->mainWindow().workArea();
    // The list comes in the order of creation, so index 0 is zankod and index 1 is zanber,
    // whichever of them is active.
    const auto frames = area.subWindowList();
    pressKey(Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(frames[1]->pos(), QPoint(40, 40));
    pressKey(Qt::Key_F1, Qt::ControlModifier);
    // Ctrl+F1 starts at the right edge and steps 20 left and 20 down. In a viewport 1000 wide with
    // a first frame 300 wide, the frames stand at (700, 20) and (680, 40).
    EXPECT_EQ(frames[0]->pos(), QPoint(area.viewport()->width() - frames[0]->width(), 20));
    EXPECT_EQ(frames[1]->pos(), frames[0]->pos() + QPoint(-20, 20));
}

TEST_F(Desktop, TilingShowsEveryWindowWholeAndSideBySideWhereTheyFit)
{
    provideForm("zanber2");
    const QString plain = "zanevjov" + QString::number(data.company().ev());
    provideForm(plain);
    startAs(userPassword);
    const WorkArea& area = app->mainWindow().workArea();
    // Tiles the open windows, checks that each visible frame lies wholly inside the viewport and
    // is no narrower than its minimum, and returns the places in order of creation. Hidden frames
    // are left out, so index 0 is the first form opened since the last closing.
    const auto tiled = [&] {
        pressKey(Qt::Key_F3, Qt::ControlModifier);
        std::vector<QRect> places;
        for (const QMdiSubWindow* frame : area.subWindowList()) {
            if (frame->isHidden()) // closed, and gone at the next turn of the event loop
                continue;
            EXPECT_TRUE(area.viewport()->rect().contains(frame->geometry()))
                << qPrintable(frame->widget()->objectName());
            EXPECT_GE(frame->width(), frame->minimumSizeHint().width());
            places.push_back(frame->geometry());
        }
        return places;
    };
    app->openForm("zanber2");
    app->openForm(plain);
    const std::vector<QRect> small = tiled();
    // Two narrow forms fit next to each other: they share a top edge and do not overlap.
    EXPECT_FALSE(small[0].intersects(small[1]));
    EXPECT_EQ(small[0].top(), small[1].top());
    app->mainWindow().closeAllWindows();

    // Two wide forms go one under the other.
    app->openForm("zankod");
    app->openForm("zanber");
    const std::vector<QRect> wide = tiled();
    EXPECT_EQ(wide[0].left(), wide[1].left());
    EXPECT_LT(wide[0].top(), wide[1].top());
    app->mainWindow().closeAllWindows();

    // Forms that even one above the other have no room for share it without overlapping, and scroll inside.
    app->openForm("zantovar");
    app->openForm("zanalk");
    const std::vector<QRect> large = tiled();
    // This must stop the test on failure, since the next line indexes both places.
    ASSERT_EQ(large.size(), 2u);
    EXPECT_FALSE(large[0].intersects(large[1]));
    // Here the forms inside the frames are measured, not the frames: a form keeps its minimum size
    // even where its frame shows only a part of it.
    for (QWidget* form : area.windows()) {
        EXPECT_GE(form->width(), form->minimumSizeHint().width()) << qPrintable(form->objectName());
        EXPECT_GE(form->height(), form->minimumSizeHint().height()) << qPrintable(form->objectName());
    }
    picture(app->mainWindow(), "tiled");
}

TEST_F(Desktop, TheKeyboardScrollsATiledFormToTheFieldItGoesTo)
{
    startAs(userPassword);
    app->openForm("zantovar");
    app->openForm("zanalk");
    pressKey(Qt::Key_F3, Qt::ControlModifier);
    const WorkArea& area = app->mainWindow().workArea();
    // A tiled frame that is too small holds a scroll area as its widget, with the form inside it;
    // the cast fails if the form was put there directly.
    const auto* scroll = qobject_cast<const QAbstractScrollArea*>(area.currentSubWindow()->widget());
    ASSERT_TRUE(scroll);
    // Without something to scroll, every field would be in sight anyway and the loop below would
    // prove nothing.
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the frame is smaller than its form";

    QSet<QWidget*> visited;
    for (int step = 0; step < 60; ++step) {
        pressKey(Qt::Key_Tab);
        QWidget* field = QApplication::focusWidget();
        ASSERT_TRUE(field && scroll->viewport()->isAncestorOf(field)) << step;
        visited << field;
        // The field's rectangle in the viewport's coordinates, so that it can be compared with the
        // visible part whatever the scroll position.
        const QRect shown(field->mapTo(scroll->viewport(), QPoint(0, 0)), field->size());
        const QRect room = scroll->viewport()->rect();
        // A text box is scrolled to as far as its cursor shows.
        EXPECT_TRUE(field->height() > room.height() ? room.intersects(shown) : room.contains(shown.center()))
            << qPrintable(field->objectName()) << " at " << shown.top() << " of " << room.height();
    }
    // Sixty steps between the same two or three fields would satisfy the loop, so the number of
    // different fields is checked too.
    EXPECT_GT(visited.size(), 3) << "the keys went round the form";
    picture(app->mainWindow(), "tiled-tab");
}

TEST_F(Desktop, ARememberedSizeNeverSqueezesAForm)
{
    startAs(userPassword);
    const WorkArea& area = app->mainWindow().workArea();
    for (const char* name : {"zantovar", "zanalk", "zanber", "zanparm"}) {
        SCOPED_TRACE(name);
        // The remembered size is kept as a property of the application under the form's name. It
        // is set before the form opens, as this is when it is applied, and the form's own minimum
        // must win over it in both directions.
        qApp->setProperty(QByteArray("wpref_") + name, QSize(500, 300));
        app->openForm(name);
        const QWidget* form = area.activeWindow();
        ASSERT_TRUE(form);
        EXPECT_GE(form->width(), form->minimumSizeHint().width());
        EXPECT_GE(form->height(), form->minimumSizeHint().height());
        // Each form is closed before the next opens, so activeWindow can only be the one named in
        // this round.
        app->mainWindow().closeAllWindows();
    }
}

TEST_F(Desktop, AMaximisedFormLeavesTheMainTitleWhole)
{
    provideForm("zankod");
    startAs(userPassword);
    const QString title = app->mainWindow().windowTitle();
    app->openForm("zankod");
    // Qt adds the title of a maximised subwindow to that of its main window, which would change
    // the text read above.
    app->mainWindow().workArea().subWindowList().front()->showMaximized();
    EXPECT_EQ(app->mainWindow().windowTitle(), title);
}

TEST_F(Desktop, TheYearAndTheCompanyDecideWhatTheBarsOpen)
{
    Alkalmazo earlier = addYear(data, 2015);
    earlier.deviza = true;
    for (const char* name : {"zankul10", "zankul16", "berjar", "berjar2", "zanevado2015", "addzip"})
        provideForm(name);
    // Triggers a bar and returns the name of the form it opened. It closes the form again, so the
    // calls do not affect each other and may run in either order within one expression.
    const auto opened = [&](const QString& id) {
        bar(id)->trigger();
        const QString name = app->mainWindow().workArea().activeWindow()->objectName();
        app->mainWindow().closeAllWindows();
        return name;
    };
    startAs(userPassword);
    // bar gives a null pointer here: these commands are missing from the menu altogether, not
    // merely grey.
    EXPECT_FALSE(bar("arfolyam") || bar("zanevado") || bar("sapexport") || bar("mustat"));
    EXPECT_EQ(liveBars({"adatlap", "adobev", "zanevjov", "berrogz"}), "berrogz");
    EXPECT_EQ(opened("zankul") + ' ' + opened("berjar"), "zankul16 berjar2");

    app->switchCompany(earlier);
    // Written after the switch, so that the value goes into the database of the 2015 company.
    app->db().setAll(app->db().from<Zanparm>(), &Zanparm::par_nyug2, 8);
    EXPECT_EQ(liveBars({"arfolyam", "zanevado"}), "arfolyam zanevado");
    // The same two bars now open other forms: zankul10 in place of zankul16, and berjar in place
    // of berjar2.
    EXPECT_EQ(opened("zankul") + ' ' + opened("berjar"), "zankul10 berjar");
    pressKey(Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(app->isOpen("addzip"));
}

TEST_F(Desktop, ASoleProprietorWorkingAloneOpensTheFlatRateSheetOnceFromTheDesktop)
{
    // The employer's type is saved in the registry before the start, so that the program already
    // works with it when it sets up the desktop.
    Registry registry(data.installation());
    Alkalmazo employer = *registry.mainCompany(2025);
    employer.adotipus = 6;
    registry.db().save(employer);
    startAs(userPassword);
    ASSERT_TRUE(app->worksAlone());
    QWidget& window = app->mainWindow();
    EXPECT_TRUE(child(window, "cmdadobev").isEnabled());
    WorkArea& area = app->mainWindow().workArea();
    // The second press must return to the sheet that is already open: the count stays at one, and
    // no message says that somebody else is using it.
    for (int press = 0; press < 2; ++press) {
        click(window, "cmdadobev");
        ASSERT_EQ(area.windows().size(), 1u);
        EXPECT_EQ(area.activeWindow()->objectName(), "frmAtalkot");
    }
    EXPECT_FALSE(user.said("éppen más használja"));
}

TEST_F(Desktop, ThePreviewMarkShowsTheStateAfterTheSwitch)
{
    startAs(userPassword);
    // The preview is on at the start, so the first Alt+V turns it off and the second on again. The
    // printing state, the check mark and the label must agree after each press.
    for (const auto& [on, text] :
         {std::pair{false, "Nyomtatási kép kikapcsolva"}, {true, "Nyomtatási kép bekapcsolva"}}) {
        pressKey(Qt::Key_V, Qt::AltModifier);
        EXPECT_EQ(app->printing().preview(), on);
        EXPECT_EQ(bar("preview")->isChecked(), on);
        EXPECT_EQ(child<QLabel>(app->mainWindow(), "labelprev").text(), text);
    }
}

TEST_F(Desktop, TheEditingBarsWorkOnTheFieldInUse)
{
    provideForm("zankod");
    startAs(userPassword);
    app->openForm("zankod");
    type(app->mainWindow(), "txtSzoveg", "alma, Alma, barack");
    const auto& field = child<QLineEdit>(app->mainWindow(), "txtSzoveg");
    // The answers are laid down before the key that opens the dialog.
    inNextDialog([](QWidget& dialog) {
        type(dialog, "txtMit", "alma");
        type(dialog, "txtMire", "vadalma");
        press(dialog, Qt::Key_Return);
    });
    pressKey(Qt::Key_L, Qt::ControlModifier);
    // The search ignores case, so both alma and Alma are replaced, and the alma inside an inserted
    // vadalma is not replaced again.
    EXPECT_EQ(field.text(), "vadalma, vadalma, barack");
    // Ctrl+G repeats the search and selects the alma within the first vadalma; clearing the
    // selection leaves vad. The undo then takes back this one step and keeps the replacement.
    pressKey(Qt::Key_G, Qt::ControlModifier);
    bar("clear")->trigger();
    EXPECT_EQ(field.text(), "vad, vadalma, barack");
    bar("undo")->trigger();
    EXPECT_EQ(field.text(), "vadalma, vadalma, barack");
}

TEST_F(Desktop, HelpOpensAtTheTopicOfTheWindowInUse)
{
    const auto helpPage = [](QWidget& owner) { return child<QTextBrowser>(owner, "edtSugo").toPlainText(); };
    // The login is worked by hand here, because help has to be asked for while its window is still
    // open.
    ASSERT_TRUE(start([&](QWidget& login) {
        type(login, "txtPassword", userPassword);
        press(login, Qt::Key_F1);
        EXPECT_TRUE(helpPage(login).startsWith("Belépés és a cégek"));
        click(login, "cmdOpen");
    }));
    pressKey(Qt::Key_F1);
    EXPECT_TRUE(helpPage(app->mainWindow()).startsWith("A program használata"));
    const auto& topics = child<QListWidget>(app->mainWindow(), "lstTemak");
    QStringList titles;
    for (int row = 0; row < topics.count(); ++row)
        titles << topics.item(row)->text();
    EXPECT_GT(titles.size(), 40);
    // A set drops duplicates, so equal sizes mean that no two topics share a title.
    EXPECT_EQ(QSet<QString>(titles.begin(), titles.end()).size(), titles.size()) << titles.join(" | ").toStdString();

    inNextDialog([&](QWidget& preview) {
        press(preview, Qt::Key_F1);
        EXPECT_TRUE(helpPage(preview).startsWith("Nyomtatás és nyomtatási kép"));
        preview.close();
    });
    app->printing().printText("Próba", "egy sor");

    inNextDialog([&](QWidget& choice) {
        press(choice, Qt::Key_F1);
        EXPECT_TRUE(helpPage(choice).startsWith("Nyomtatóbeállítás"));
        press(choice, Qt::Key_Escape);
    });
    // Only the built-in PDF printer brings a further question, so an answer is prepared only in
    // that case.
    if (app->printing().printerName() == Printing::builtInPdfPrinter())
        user.willChoose(0); // the naming of the PDF files
    app->printing().choosePrinter();
}

TEST_F(Desktop, TheKeyboardComesBackToThePanelAfterTheLastWindow)
{
    provideForm("zankod");
    startAs(userPassword);
    MainWindow& window = app->mainWindow();
    pressKey(Qt::Key_Tab);
    QWidget& button = child(window, "cmdzanparm");
    // Focus given for the Tab reason counts as keyboard use, and the status bar then shows the
    // button's tip.
    button.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(window.statusBar()->currentMessage(), button.statusTip());
    pressKey(Qt::Key_K, Qt::AltModifier);
    EXPECT_NE(window.focusWidget(), &button);
    pressKey(Qt::Key_Escape);
    // The focus must return to the very button it left, not just to somewhere on the panel.
    EXPECT_EQ(window.focusWidget(), &button);
}

TEST_F(Desktop, OneEscFromAPadGivesTheKeyboardBackToTheWork)
{
    startAs(userPassword);
    MainWindow& window = app->mainWindow();
    QWidget& button = child(window, "cmdzanparm");
    button.setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_T, Qt::AltModifier);
    QWidget* pad = QApplication::activePopupWidget();
    ASSERT_TRUE(pad);
    // The key goes straight to the open popup, which holds the keyboard at this moment.
    QTest::keyClick(pad, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(QApplication::activePopupWidget());
    // Closing the popup is not enough: if the menu bar kept an active pad, it would go on taking
    // the keys and a second Esc would be needed.
    EXPECT_EQ(window.menuBar()->activeAction(), nullptr);
    EXPECT_EQ(window.focusWidget(), &button);
    pressKey(Qt::Key_Tab);
    EXPECT_NE(window.focusWidget(), window.menuBar());
}

TEST_F(Desktop, ThePerpetualCalendarMarksTheHolidaysAndClosesWithEscFromItsDays)
{
    startAs(userPassword);
    pressKey(Qt::Key_N, Qt::ControlModifier);
    auto& calendar = child<QCalendarWidget>(app->mainWindow(), "calendar");
    // One fixed spring holiday, Easter Monday, which moves from year to year, and the second day
    // of Christmas. The 14th of March below is an ordinary Friday and must stay unmarked.
    for (const QDate holiday : {QDate(2025, 3, 15), QDate(2025, 4, 21), QDate(2025, 12, 26)})
        EXPECT_EQ(calendar.dateTextFormat(holiday).foreground().color(), QColor(Qt::red))
            << qPrintable(holiday.toString());
    EXPECT_NE(calendar.dateTextFormat(QDate(2025, 3, 14)).foreground().color(), QColor(Qt::red));
    // Selecting a date in another year must bring that year's marks: Easter falls on 28 March in
    // 2027, so Good Friday is the 26th.
    calendar.setSelectedDate(QDate(2027, 3, 1));
    EXPECT_EQ(calendar.dateTextFormat(QDate(2027, 3, 26)).foreground().color(), QColor(Qt::red)); // Good Friday

    // The day grid is a child view that gets the keys first, so Esc has to close the accessory
    // from there too. The window must be active before the grid can take the focus.
    QWidget* days = calendar.findChild<QAbstractItemView*>();
    ASSERT_TRUE(days);
    QWidget* window = calendar.window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    days->setFocus();
    QTest::keyClick(days, Qt::Key_Escape);
    EXPECT_FALSE(app->mainWindow().isAccessoryShown());
}

TEST_F(Desktop, TheAboutBoxKeepsItsSwitchesInTheSettingsFile)
{
    writeFile(data.installation().resolve("config.fpw"), "_STARTUP = NOREFRESH\r\nSCREEN = ON\r\n");
    startAs(userPassword);
    makeFolder(pdfFolderOf(app->company())); // which is no further company
    const auto toggleBoth = [](QWidget& box) {
        // The click lands near the left edge, on the mark itself, since the middle of a wide check
        // box may lie beyond its text and do nothing.
        for (const char* name : {"chkFrissit", "chkTobbceg"})
            QTest::mouseClick(&child(box, name), Qt::LeftButton, {}, QPoint(8, child(box, name).height() / 2));
        click(box, "cmdOk");
    };
    inNextDialog(toggleBoth);
    pressKey(Qt::Key_F12);
    // Switching off puts && before the _STARTUP line instead of deleting it, _MULTIUSER is added
    // at the top, and the SCREEN line is left as it was.
    EXPECT_EQ(programFile("config.fpw"), "_MULTIUSER = ON\r\n&&_STARTUP = NOREFRESH\r\nSCREEN = ON\r\n");

    addCompany(data, "zsak", "Zsák Bt.");
    inNextDialog(toggleBoth);
    pressKey(Qt::Key_F12);
    // The second round takes the && away again. With a further company present, _MULTIUSER stays
    // ON although its box was clicked too.
    EXPECT_EQ(programFile("config.fpw"), "_MULTIUSER = ON\r\n_STARTUP = NOREFRESH\r\nSCREEN = ON\r\n");
}

TEST_F(Desktop, AWaitingStepRunsOnlyAfterTheLastWindow)
{
    provideForm("zankod");
    startAs(userPassword);
    app->openForm("zankod");
    // Empty means that the step has not run yet; a value tells whether a window was still open
    // when it ran.
    std::optional<bool> windowWasOpen;
    app->whenNoWindowIsOpen([&] { windowWasOpen = app->isAnyWindowOpen(); });
    // The closing comes from the event loop 50 ms later, so a step that ran at once would have
    // recorded true.
    QTimer::singleShot(50, app.get(), [&] { app->mainWindow().closeAllWindows(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return windowWasOpen.has_value(); }));
    EXPECT_EQ(windowWasOpen, false);
}

} // namespace
} // namespace zan::test
