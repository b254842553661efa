#pragma once

#include "kit/window.h"

namespace zan {

class DataForm;

/// The button bar of a data form. Its buttons call the form's operations; a form hides those that it has no use for.
class Picbtns {
    DataForm& m_form; // First, since making the buttons needs it.

public:
    explicit Picbtns(DataForm& form);

    /// Shows the search box (`edtIntSearch`), where typing goes to the first row of the main list whose value in one
    /// of these columns begins with the text, or else holds it.
    void searchBy(std::vector<Binding> columns);
    /// `gyorskereső`: moving, searching, printing and leaving only.
    void browsingOnly();
    /// A button of the form's own, between "Nyomtat" and "Új".
    Button& addButton(const QString& name, const QString& caption, Action action);
    /// Any other control, in the same place.
    void addControl(Control& control);

    Panel& panel;
    Button& cmdTop;
    Button& cmdPrev;
    Button& cmdNext;
    Button& cmdEnd;
    Input& edtIntSearch;
    Button& cmdFind;
    Button& cmdAll;
    Button& cmdPrint;
    Button& cmdAdd;  ///< Saves in edit mode.
    Button& cmdEdit; ///< Takes the changes back in edit mode.
    Button& cmdDelete;
    Button& cmdExit;

private:
    friend class DataForm;

    Button& mover(const QString& name, const QString& icon, const QString& tip, const char* key, int step);
    Button& command(const QString& name, const QString& caption, const QString& icon, const char* key, Action action);
    void layOut();
    void showMode();
    void search(const QString& text);

    std::vector<Binding> m_searchColumns;
    std::vector<Item> m_ownButtons;
};

} // namespace zan
