#pragma once

#include "kit/data_form.h"
#include "payroll/entry/entry_context.h"

namespace zan::entry {

class EntryForm;

/// A page of the monthly entry. The form's button bar works on the page that is in front.
class EntryPage {
public:
    virtual ~EntryPage() = default;

    Panel& panel() const { return m_panel; }
    virtual RowSource& rows() const = 0;

    virtual bool mayEdit() const { return true; }
    virtual bool mayDelete() const { return false; }
    virtual void add() = 0;
    virtual void edit();
    virtual void focusEditing() = 0;
    virtual Verdict checkSave(FollowUp&) { return {}; }
    virtual void editEnded(bool /*saved*/) {}

    /// The person or the subject month is another one.
    virtual void subjectChanged();
    virtual void entered() {}
    virtual void left() {}
    /// Before every refresh out of edit mode.
    virtual void browsing() {}

protected:
    EntryPage(EntryForm& form, Panel& panel) : m_form(form), m_panel(panel) {}

    EntryContext entry() const;
    /// Makes the input take back a changed value that the check refuses, with a short notice of why.
    Input& undoing(Input& input, Input::Check check);
    Input& undoingIfClosed(Input& input, Condition closed);

    EntryForm& m_form;

private:
    Panel& m_panel;
};

} // namespace zan::entry
