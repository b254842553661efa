/*
 * Tests the input controls of a Window: masks, numbers, dates, choices, checks, focus and keys. A
 * test adds its controls to the body, calls open() and then types, and compares the shown text
 * with the stored value, which often differ. Enter is sent as a line end; it makes the input
 * final, runs its check and moves on, which is why many tests add a second field to receive the
 * focus. The window belongs to the fixture, so each test starts with an empty one.
 */
#include "core/clock.h"
#include "gui_support/gestures.h"
#include "support/scripted_prompter.h"

#include <QComboBox>
#include <QFocusFrame>
#include <QSpinBox>

namespace zan::test {
namespace {

class Inputs : public testing::Test {
protected:
    // Called after the controls are laid out. Keys arrive only in an active window, hence the
    // wait. A failed ASSERT ends this method but not the test that called it.
    void open()
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    ScriptedPrompter user;
    FixedClock clock{Date(2025, 3, 15)};
    // Holds on to user and clock, so it is declared after them.
    Window window{{user, clock}, "proba", "Próba"};
};

TEST_F(Inputs, AMaskShowsItsMarksAndStoresOnlyWhatFitsItsPlaces)
{
    // Marks belong to the display and are not stored. With 9-999999-9999, typing 1-70x01 drops the
    // x and takes the dash as a mark, so 1-7001 is shown and 17001 stored. Characters beyond the
    // last place are dropped: the tenth digit in 999 999 999 is lost. The masks !9 and @! turn
    // letters into capitals.
    const struct {
        const char *mask, *typed, *shown, *stored;
    } cases[] = {
        {"9-999999-9999", "17001011234", "1-700101-1234", "17001011234"},
        {"9-999999-9999", "1-70x01", "1-7001", "17001"},
        {"999 999 999", "1234567890", "123 456 789", "123456789"},
        {"(99)-999-9999", "301234567", "(30)-123-4567", "301234567"},
        {"999.999", "471100", "471.100", "471100"},
        {"!9", "xa1", "X1", "X1"},
        {"@!", "őz", "ŐZ", "ŐZ"},
    };
    Input& input = window.textField("text");
    window.body().row(input, window.textField("next"));
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        // One input serves all cases, so the former text is cleared along with the change of mask.
        input.mask(c.mask).setValue("");
        type(window, "text", QString(c.typed) + '\n');
        EXPECT_EQ(shown(window, "text"), c.shown);
        EXPECT_EQ(input.text(), c.stored);
    }
}

TEST_F(Inputs, AMaskedTextCanBeMendedInItsMiddleAndOddStoredDataSurviveAVisit)
{
    Input& account = window.textField("account").mask("999-999").setValue("123456");
    // Letters do not fit this mask, yet a visit without typing must leave the stored text alone.
    Input& odd = window.textField("odd").mask("99-9").setValue("AB-CDE");
    window.body().row(account, odd);
    open();
    press(window, Qt::Key_Home);
    // The cursor stands after the 1; Delete takes out the 2 and the 9 goes in its place, so 123456
    // becomes 193456. The second Enter passes through the odd field.
    press(window, Qt::Key_Right);
    press(window, Qt::Key_Delete);
    keys(window, "9\n\n");
    EXPECT_EQ(account.text(), "193456");
    EXPECT_EQ(odd.text(), "AB-CDE");
}

TEST_F(Inputs, APartFilledUpWithBlanksShowsWithoutThemAndKeepsThemThroughAVisit)
{
    // An automatic work number: the year, the unit and the serial, the unit filled up to its part.
    Input& number = window.textField("number").mask("99/999999/99").setValue("2502    01");
    window.body().row(window.textField("before"), number, window.textField("after"));
    open();
    // The blanks that fill up the middle part are hidden while the field has no focus.
    EXPECT_EQ(shown(window, "number"), "25/02/01");
    // The last part is empty here, so the mark before it is left out too.
    EXPECT_EQ(number.display(Value("25123456")), "25/123456");
    keys(window, "\n");
    // With the focus the blanks are shown, so that the places of the mask can be edited.
    EXPECT_EQ(shown(window, "number"), "25/02    /01");
    keys(window, "\n");
    EXPECT_EQ(number.text(), "2502    01");
    EXPECT_EQ(shown(window, "number"), "25/02/01");
}

TEST_F(Inputs, NumbersAreReadExactlyWithinTheirMask)
{
    // Decimals beyond the mask are cut and not rounded: 7.256 under 99.99 gives 7,25. Both point
    // and comma are taken as the decimal mark, the thousands are set apart with a no-break space,
    // and an empty entry counts as 0.
    const struct {
        const char *mask, *typed;
        Number value;
        const char* shown;
    } cases[] = {
        {"99,999,999", "1234567", 1'234'567, "1\u00a0234\u00a0567"},
        {"999,999", "-12345", -12'345, "-12\u00a0345"},
        {"99.99", "7.256", 7.25_n, "7,25"},
        {"99.9%", ",5", 0.5_n, "0,5%"},
        {"999", "", 0, "0"},
    };
    Input& input = window.numberField("number");
    window.body().row(input, window.textField("next"));
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        input.mask(c.mask);
        type(window, "number", QString(c.typed) + '\n');
        EXPECT_EQ(input.number(), c.value);
        EXPECT_EQ(shown(window, "number"), c.shown);
    }
}

TEST_F(Inputs, AWholeNumberTypedWithDecimalsIsRefused)
{
    // The mask has no decimals. Its 7 is the value that must survive a refusal.
    Input& amount = window.numberField("amount", "99,999,999").setValue(7);
    window.body().row(amount, window.textField("next"));
    open();
    type(window, "amount", "1500,50\n");
    EXPECT_EQ(amount.number(), 7);
    EXPECT_EQ(focusedName(window), "amount");
    // The point is a decimal mark here too and not a thousands mark, so 300.000 is refused instead
    // of being read as 300 000 or 300.
    type(window, "amount", "300.000\n");
    EXPECT_EQ(amount.number(), 7);
    type(window, "amount", "1500\n");
    EXPECT_EQ(amount.number(), 1500);
}

TEST_F(Inputs, ANumberWiderThanItsFieldIsRefusedByNameNeverCut)
{
    Input& pay = window.numberField("pay", "99 999 999").label("Összege:").setValue(7);
    Input& cash = window.txtnumber("cash", "99 999").label("Készpénz:").setValue(7);
    window.body().row(pay, cash, window.textField("next"));
    open();
    type(window, "pay", "12345678901234567890\n");
    // The eight places of the mask give the limit, and the label names the field in the message.
    EXPECT_EQ(user.lastText(), "Összege: legfeljebb 8 jegyű szám fér el a mezőben!");
    EXPECT_EQ(pay.number(), 7);
    EXPECT_EQ(focusedName(window), "pay");
    // The refused text stays in view for mending while the value is still 7.
    EXPECT_EQ(shown(window, "pay"), "12345678901234567890");
    // The minus sign does not use up one of the eight places.
    type(window, "pay", "-99999999\n");
    EXPECT_EQ(pay.number(), -99'999'999);

    // Cleared so that the next lastText() can come only from the second field, which now has the
    // focus.
    user.texts.clear();
    keys(window, "1234567\n");
    EXPECT_EQ(user.lastText(), "Készpénz: legfeljebb 5 jegyű szám fér el a mezőben!");
    EXPECT_EQ(cash.number(), 7);
    EXPECT_EQ(focusedName(window), "cash");
}

TEST_F(Inputs, PassingThroughANumberNeverRoundsIt)
{
    // The mask shows one decimal, so reading the display back on leaving would turn 1.234 into
    // 1.2.
    Input& rate = window.numberField("rate", "99.9").setValue(1.234_n);
    window.body().row(rate, window.textField("next"));
    open();
    keys(window, "\n");
    EXPECT_EQ(rate.number(), 1.234_n);
}

TEST_F(Inputs, ADateIsCompletedAndAnImpossibleOneKeepsTheFocus)
{
    Input& date = window.dateField("date");
    window.body().row(date, window.textField("next"));
    open();
    // February has no 30th: the text stays as typed and the focus does not move.
    type(window, "date", "25.2.30\n");
    EXPECT_EQ(user.lastText(), "Érvénytelen dátum!");
    EXPECT_EQ(focusedName(window), "date");
    EXPECT_EQ(shown(window, "date"), "25.2.30");
    // Six digits without marks are taken as year, month and day; the year 70 is completed to 1970.
    type(window, "date", "700101\n");
    EXPECT_EQ(shown(window, "date"), "1970.01.01");
    // An empty entry is accepted and clears the date.
    type(window, "date", "\n");
    EXPECT_TRUE(date.date().isEmpty());
}

TEST_F(Inputs, TheCashRegisterBoxBuildsItsNumberKeyByKey)
{
    using enum NumberEntry::Style;
    // `steps` holds the value after each key, ignored keys included. From the right, 500 grows as
    // 0,05, 0,5 and 5, while a typed point fixes the whole part: 5 is 0,05 until the point makes
    // it 5. A minus on zero waits for the first digit, a second minus changes nothing and a plus
    // removes the sign. With the whole part first, 1.234 keeps more decimals than the mask has.
    const struct {
        const char* mask;
        NumberEntry::Style style;
        const char* typed;
        std::vector<Number> steps;
    } cases[] = {
        {"999,999.99", FromTheRight, "500", {0.05_n, 0.5_n, 5}},
        {"999,999.99", FromTheRight, "5.50", {0.05_n, 5, 5.5_n, 5.5_n}},
        {"999,999.99", FromTheRight, "-12-+", {0, -0.01_n, -0.12_n, -0.12_n, 0.12_n}},
        {"999,999.99", WholePartFirst, "1.234", {1, 1, 1.2_n, 1.23_n, 1.234_n}},
        {"999.99", WholePartFirst, "1234.5", {1, 12, 123, 1234, 1234, 12345}},
        {"999%", FromTheRight, "1.x2", {1, 1, 1, 12}},
    };
    for (const auto& c : cases) {
        NumberEntry entry(c.mask, c.style);
        std::vector<Number> steps;
        for (const QChar key : QString(c.typed)) {
            entry.press(key);
            steps.push_back(entry.value());
        }
        EXPECT_EQ(steps, c.steps) << c.mask << ' ' << c.typed;
    }

    Input& gross = window.txtnumber("gross", "99 999 999").setValue(777);
    window.body().row(gross);
    open();
    // An ignored key does not count as input, so the stored 777 stays.
    keys(window, "x\n");
    EXPECT_EQ(gross.number(), 777);
    keys(window, "12");
    // Backspace clears the whole number, not just its last digit, which would leave 1.
    press(window, Qt::Key_Backspace);
    EXPECT_EQ(shown(window, "gross"), "0");
    keys(window, "290800\n");
    EXPECT_EQ(gross.number(), 290'800);
    // After Enter the next digit starts a new number; it is not appended to 290 800.
    keys(window, "5\n");
    EXPECT_EQ(gross.number(), 5);
}

TEST_F(Inputs, ARefusalHoldsAgainstKeysClicksPagesAndButtonsButNotAgainstCancel)
{
    int code = 1;
    int saves = 0;
    Pages& pages = window.body().pages();
    Input& tick = window.igenem("tick");
    // Refuses a value above 5, so the 9 typed below must never reach `code`.
    pages.add("Egy").row(window.field(variable("code", code)).check([&]() -> Verdict {
        return code > 5 ? Verdict(Refusal{"Sok!"}) : Verdict();
    }),
                         window.textField("other"), tick);
    pages.add("Kettő").row(window.textField("far"));
    window.body().buttons(window.okButton([&] { ++saves; }), window.cancelButton());
    open();

    // Six ways to leave the field follow: Enter, a click on a field, on a tick box and on the OK
    // button, Ctrl+PageDown, and a click on the second tab.
    keys(window, "9\n");
    click(window, "other");
    click(window, "tick");
    click(window, "cmdOk");
    press(window, Qt::Key_PageDown, Qt::ControlModifier);
    auto* tabs = window.findChild<QTabBar*>();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());

    // One refusal for each attempt. takeTexts() also empties the list, so the last check of the
    // test sees only what Cancel adds.
    EXPECT_EQ(user.takeTexts(), QStringList(6, "Sok!"));
    EXPECT_EQ(focusedName(window), "code");
    EXPECT_EQ(shown(window, "code"), "9");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(pages.current(), 0);
    EXPECT_FALSE(tick.isOn());
    // Cancel must work even with a refused value in the field, and without asking the check.
    click(window, "cmdCancel");
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(user.texts.isEmpty());
}

TEST_F(Inputs, EnterPassesOverWhatTakesNoInputAndHandlersRunInOrder)
{
    QStringList log;
    Input& first = window.textField("first").proper().ltrim();
    // The comma operator writes the log entry and then returns an empty Verdict, which accepts the
    // value.
    first.check([&] { return log << "check " + first.text(), Verdict(); });
    first.onChange([&] { log << "change from " + first.oldValue().text(); }).onLeave([&] { log << "leave"; });
    window.body()
        .row(first, window.textField("readOnly").readOnly(), window.textField("hidden").hidden())
        .row(window.textField("shy").admitIf([] { return false; }),
             window.textField("second").enabledIf([&] { return !first.text().isEmpty(); }), window.textField("third"));
    open();

    // `first` is empty, so `second` is disabled. Enter also passes the read-only, the hidden and
    // the not admitted field, and reaches `third`.
    keys(window, "\n");
    EXPECT_EQ(focusedName(window), "third");
    // An unchanged text is checked but raises no change. The exchange empties the log for the next
    // round.
    EXPECT_EQ(std::exchange(log, {}), QStringList({"check ", "leave"}));
    // The first Enter goes round from the last field to `first`. Leading blanks are removed and
    // the words capitalised before the check sees the text.
    keys(window, "\n  kis éva\n");
    EXPECT_EQ(focusedName(window), "second");
    EXPECT_EQ(log, QStringList({"check Kis Éva", "change from ", "leave"}));
    // Up goes back in the same way, past the fields that take no input.
    press(window, Qt::Key_Up);
    EXPECT_EQ(focusedName(window), "first");
}

TEST_F(Inputs, TabStopsAtASmallButtonWithoutAKeyWhichEnterPassesAndAnEmptyPageLeavesTheFocusOnAButton)
{
    Pages& pages = window.body().pages();
    pages.add("Egy")
        .row(window.textField("code"), window.button("cmdPick", "...", {}).small(), window.textField("name"))
        .row(window.button("cmdRecount", "!", {}).small().key(QKeySequence("F6")));
    pages.add("Kettő").row("Itt nincs mit beírni.");
    window.body().buttons(window.okButton());
    open();

    EXPECT_EQ(focusedName(window), "code");
    // Enter skips the small button that Shift+Tab then reaches.
    keys(window, "\n");
    EXPECT_EQ(focusedName(window), "name");
    press(window, Qt::Key_Backtab);
    EXPECT_EQ(focusedName(window), "cmdPick");
    press(window, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(pages.current(), 1);
    // The second page holds nothing but a text, so the focus falls to the button below the pages.
    EXPECT_EQ(focusedName(window), "cmdOk");
    press(window, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(focusedName(window), "code");
    // The three stops are cmdPick, name and cmdOk; cmdRecount is passed over because it has a key
    // of its own.
    keys(window, "\t\t\t");
    EXPECT_EQ(focusedName(window), "cmdOk");
}

TEST_F(Inputs, TheMenuKeyAndShiftF10DoWhatARightClickDoesOnTheFocusedControlAndWithCtrlWhatAMiddleClickDoes)
{
    QStringList log;
    Input& amount = window.numberField("amount", "999,999").onRightClick([&] { log << "amount"; });
    Button& transfer = window.button("cmdTransfer", "Átutalás", [&] { log << "press"; })
                           .onRightClick([&] { log << "export"; })
                           .onMiddleClick([&] { log << "next"; });
    Button& shut =
        window.button("cmdShut", "Zárt", {}).enabledIf([] { return false; }).onRightClick([&] { log << "shut"; });
    window.body().row(amount, transfer, window.textField("plain"), shut);
    open();

    // The focus is on the amount at first, so the log starts with it. Tab then moves to the
    // button, where two menu keys give `export` and two with Ctrl give `next`.
    press(window, Qt::Key_Menu);
    press(window, Qt::Key_Menu, Qt::ControlModifier); // the amount has no middle-click handler
    keys(window, "	");
    ASSERT_EQ(focusedName(window), "cmdTransfer");
    press(window, Qt::Key_F10, Qt::ShiftModifier);
    press(window, Qt::Key_Menu);
    press(window, Qt::Key_Menu, Qt::ControlModifier);
    press(window, Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(std::exchange(log, {}), QStringList({"amount", "export", "export", "next", "next"}));

    // Without a right-click handler the keys do nothing, and a plain F10 is no menu key.
    keys(window, "	");
    press(window, Qt::Key_Menu);
    press(window, Qt::Key_F10);
    EXPECT_TRUE(log.isEmpty());
    // A disabled button does not run its right-click handler either.
    rightClick(window, "cmdShut");
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(Inputs, ChoicesCountAtOnceAndWorkFromTheKeyboard)
{
    int changes = 0;
    // Item 2 is marked false and item 4 is narrowed out below, so Down goes from 1 to 3 and then
    // to 5.
    Combo& list = window.combo("list", Options{{1, "egy"}, {2, "kettő", false}, {3, "három"}, {4, "négy"}, {5, "öt"}});
    list.narrow([](const Option& line) { return line.value != Value(4); }).setValue(1).onChange([&] { ++changes; });
    Input& group = window.options("group", {"Főállású", "Megbízott", "Mind"}).optionEnabledIf(2, [] { return false; });
    Input& tick = window.igenem("tick").captions("Van", "Nincs").withNull("Mindegy");
    QString month = "12";
    window.body().row(list, group, tick, window.monthSpinner(variable("month", month)));
    open();

    press(window, Qt::Key_Down);
    EXPECT_EQ(list.integer(), 3);
    press(window, Qt::Key_Down);
    EXPECT_EQ(list.integer(), 5);
    // Each Down has counted at once, before the list was left.
    EXPECT_EQ(changes, 2);
    keys(window, "\n");
    press(window, Qt::Key_Right);
    // Options count from 1; the second is disabled, so Right goes from the first to the third.
    EXPECT_EQ(group.integer(), 3);
    // Enter moves on to the tick and the blank presses it. Its states follow as off, null, on.
    keys(window, "\n ");
    EXPECT_TRUE(tick.value().isNull());
    EXPECT_EQ(child<QCheckBox>(window, "tick").text(), "Mindegy");
    keys(window, " \n");
    EXPECT_TRUE(tick.isOn());
    // The months go round: after 12 comes 01. The bound text keeps two digits, so a typed 7 is
    // stored as 07.
    press(window, Qt::Key_Up);
    EXPECT_EQ(month, "01");
    press(window, Qt::Key_Down);
    EXPECT_EQ(month, "12");
    type(window, "month", "7\n");
    EXPECT_EQ(month, "07");
    EXPECT_EQ(child<QSpinBox>(window, "month").text(), "07");
    picture(window, "choices");
}

TEST_F(Inputs, EveryFocusedControlShowsTheSameFrameAndAnUnlistedValueIsNoFaintHint)
{
    Combo& status = window.combo("status", Options{{0, "ismeretlen v. nincs"}, {1, "öregségi"}});
    // The value 0 is not among the lines offered, but it is still the current value and has to be
    // shown.
    status.narrow([](const Option& line) { return line.value != Value(0); }).setValue(0);
    window.body().row(window.textField("text"), status, window.igenem("tick"), window.spinner("count", 0, 9));
    open();
    // The names stand in the order of the row, because Tab at the end of each pass moves to the
    // next one.
    for (const char* name : {"text", "status", "tick", "count"}) {
        SCOPED_TRACE(name);
        QWidget& control = child(window, name);
        EXPECT_EQ(QApplication::focusWidget(), &control);
        const auto* frame = window.findChild<QFocusFrame*>();
        // The frame shares its parent with the control, so the two geometries can be compared
        // directly.
        ASSERT_TRUE(frame && frame->isVisible() && frame->parentWidget() == control.parentWidget());
        EXPECT_TRUE(frame->geometry().contains(control.geometry()));
        EXPECT_GT(frame->geometry().width(), control.width());
        press(window, Qt::Key_Tab);
    }
    const QPalette& shown = child<QComboBox>(window, "status").palette();
    // A combo box without a current line draws its text in the placeholder colour, so that colour
    // has to equal the normal one for the text not to look faint.
    EXPECT_EQ(shown.color(QPalette::PlaceholderText), shown.color(QPalette::Text));
}

TEST_F(Inputs, AGatedInputIgnoresTheMouseAndTheKeysOutsideEditMode)
{
    // Nothing here starts an edit, so the gated inputs must refuse what follows.
    Input& tick = window.igenem("tick").gated();
    Input& group = window.options("group", {"A", "B"}).gated();
    Input& month = window.monthSpinner("month").gated();
    Input& cash = window.txtnumber("cash").gated();
    window.body().row(tick, group, month, cash, window.textField("free"));
    open();
    click(window, "tick");
    choose(window, "group", "B");
    // Sent straight to the widget, whichever control has the focus.
    QTest::keyClick(month.widget(), Qt::Key_Up);
    // The click does not give the box the focus, so the 5 goes to `free` and cash stays 0.
    click(window, "cash");
    keys(window, "5");
    EXPECT_FALSE(tick.isOn());
    EXPECT_EQ(group.integer(), 1);
    EXPECT_EQ(month.integer(), 1);
    EXPECT_EQ(cash.number(), 0);
    EXPECT_EQ(focusedName(window), "free");
}

} // namespace
} // namespace zan::test
