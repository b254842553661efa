#pragma once

#include "core/prompter.h"
#include "kit/button.h"
#include "kit/choice_inputs.h"
#include "kit/panel.h"
#include "kit/typed_inputs.h"

class QMdiSubWindow;

namespace zan {

class Clock;
class FocusKeeper;
class Racs;
class RowSource;

/// What every window needs of the program around it.
struct WindowContext {
    Prompter& prompter;
    const Clock& clock;
    bool administrator = false;
    /// Others may be working on the same data, so data forms read theirs again from time to time.
    bool networkDrive = false;
};

bool isEnterKey(const QKeyEvent& event);
/// How wide a window must be for its title to stand whole in its title bar, where the system draws it in bold and in
/// the middle, with the window's buttons on one side and as much room on the other.
int titleBarWidth(const QWidget& window);
/// The window that a new dialog stands over; null if there is none.
QWidget* frontWindow();

/// The base of every work window and dialog. A form makes its controls in its constructor and places them on body();
/// see docs/forms.md. Show it as it is, put it into the main window, or run it modally with exec().
class Window : public QWidget {
public:
    /// The name is the object name and the help topic.
    Window(const WindowContext& context, const QString& name, const QString& title);
    ~Window() override;

    /// The window that a widget stands in; null if it is none of ours.
    static Window* of(QWidget* widget);

    const WindowContext& context() const { return m_context; }
    Prompter& prompter() const { return m_context.prompter; }
    const QString& helpTopic() const { return m_helpTopic; }
    void setHelpTopic(const QString& topic) { m_helpTopic = topic; }
    /// The size at the first opening. A window that has one opens at its last size from then on.
    void setPreferredSize(int width, int height) { m_preferredSize = {width, height}; }
    /// Makes it wider by so many pixels, as far as the work area that holds its frame, or the screen, allows; moves it
    /// left where it would stand out on the right. False if it could not grow at all.
    bool widen(int pixels);

    // Making controls

    Panel& body() const { return *m_body; }

    /// The input that suits the column, with its caption, width and mask.
    Input& field(Binding binding);
    TextInput& textField(Binding binding, int length = 0);
    Input& numberField(Binding binding, const QString& mask = {});
    Input& dateField(Binding binding);
    Input& memo(Binding binding, int lines = 4);
    Input& txtnumber(Binding binding, const QString& mask = {},
                     NumberEntry::Style style = NumberEntry::Style::FromTheRight);
    IgenNem& igenem(Binding binding);
    /// A tick box with a fixed text after it.
    Input& checkBox(Binding binding, const QString& text);
    Combo& combo(Binding binding, Options lines);
    Combo& combo(Binding binding, std::function<Options()> lines);
    OptionGroup& options(Binding binding, const QStringList& captions, Qt::Orientation orientation = Qt::Horizontal);
    Spinner& spinner(Binding binding, int lowest, int highest);
    Spinner& monthSpinner(Binding binding);
    Button& button(const QString& name, const QString& caption, Action action);
    /// `cmdOk`, which calls accept() unless given an action, and `cmdCancel`.
    Button& okButton(Action action = {}, const QString& caption = "OK");
    Button& cancelButton(const QString& caption = "Mégsem");
    Label& label(const QString& text);
    Label& label(std::function<QString()> text);
    Racs& racs(const QString& name, RowSource& rows);

    /// A control or a row source of any class whose constructor takes the window first.
    template <class T, class... Arguments>
    T& make(Arguments&&... arguments)
    {
        auto made = std::make_unique<T>(*this, std::forward<Arguments>(arguments)...);
        T& result = *made;
        adopt(std::move(made));
        return result;
    }
    /// Finds the row source of a binding that only names its column.
    Binding resolve(Binding binding) const;
    /// Null if there is none of that name.
    Control* control(const QString& name) const;
    /// The control whose own widget this is; null for any other widget.
    Control* controlOf(const QWidget* widget) const { return m_controlOf.value(widget); }

    // While it is open

    bool isOpen() const { return m_open; }
    virtual bool isEditing() const { return false; }
    /// Enters edit mode if that is possible; true if the window is then in it.
    virtual bool beginEditing() { return isEditing(); }

    /// Shows every value and condition anew. It runs by itself after whatever the user does.
    void refresh();
    /// Holds refreshes back while it lives, and then does one.
    class RefreshLater {
    public:
        explicit RefreshLater(Window& window) : m_window(window) { ++m_window.m_refreshHolds; }
        ~RefreshLater();

    private:
        Window& m_window;
    };
    /// Runs an action of the user's under the error handler, then refreshes.
    bool perform(const Action& action);
    /// Says a refusal, and goes to the field that it names.
    void tell(const Refusal& refusal, Told told = Told::Information);

    /// Writes and checks the field being typed into. False if it refuses, and then it keeps the focus.
    bool commitTyping();
    void dropTyping();
    bool hasTyping() const;
    /// Before a button acts: commits the typing, and lets the form finish what was begun in a grid.
    bool settle();

    bool focusOn(QWidget* widget);
    /// False if nothing in it takes the focus.
    bool focusFirstIn(QWidget* container);
    /// Goes to the next or the previous control, as Tab does.
    void focusBeyond(QWidget* widget, bool forward = true);
    /// Goes on from a field that has filled up; an Enter typed at once after it moves no further.
    void advanceBeyond(QWidget* widget);

    // Closing

    /// Runs it modally; true if it was closed by accept().
    bool exec();
    /// Shows it modally at once, for work that goes on while it is up; exec() then waits for it to close.
    void showModal();
    void accept();
    /// What Esc does: closes it, if mayClose() agrees.
    void dismiss();
    bool wasAccepted() const { return m_accepted; }
    /// The frame in the work area that holds it, if it is shown in one.
    QMdiSubWindow* frame() const;

    QSize sizeHint() const override;
    void setVisible(bool visible) override;

protected:
    /// Once, just before it is first shown.
    virtual void opened() {}
    /// When the user comes to it, the first time too, and when they go to another window.
    virtual void activated() {}
    virtual void deactivated() {}
    /// The user has come back from another window, where the data may have been changed. It runs before activated().
    virtual void returned() { reloadLists(); }
    /// At the start of every refresh, for what conditions on controls cannot say.
    virtual void refreshing() {}
    /// Asked however the window is being closed.
    virtual bool mayClose() { return true; }
    virtual void closed() {}
    /// The user has finished with a grid: left it, or pressed a button.
    virtual void gridLeft() {}
    /// Puts the focus where work begins.
    virtual void focusStart() { focusFirstIn(this); }

    const std::vector<std::unique_ptr<RowSource>>& sources() const { return m_sources; }
    const std::vector<std::unique_ptr<Control>>& controls() const { return m_controls; }
    /// Makes every drop-down list read its lines again.
    void reloadLists();
    /// Destroys the controls and the row sources, for a subclass that holds what they use.
    void releaseControls();

    void closeEvent(QCloseEvent* event) override;

private:
    friend class FocusKeeper;

    void adopt(std::unique_ptr<Control> control);
    void adopt(std::unique_ptr<RowSource> source);
    void setActive(bool active);

    WindowContext m_context;
    QString m_helpTopic;
    QSize m_preferredSize;
    std::vector<std::unique_ptr<RowSource>> m_sources;
    std::vector<std::unique_ptr<Control>> m_controls;
    QHash<const QWidget*, Control*> m_controlOf;
    std::unique_ptr<FocusKeeper> m_focus;
    Panel* m_body;
    Action m_onClosed;
    int m_refreshHolds = 0;
    bool m_open = false;
    bool m_active = false;
    bool m_wasActive = false;
    bool m_refreshing = false;
    bool m_refreshAgain = false;
    bool m_accepted = false;
};

} // namespace zan
