#pragma once

#include "forms/workspace.h"

namespace zan {

/// A form, or a procedure that stands in for one, under the name by which the menu and other forms open it.
struct FormEntry {
    QString name;
    FormOpener open;
};

const std::vector<FormEntry>& formTable();

// A form is a Window that is constructed from (Workspace&, const FormArguments&), or from the workspace alone. It may
// have `static bool mayOpen(Workspace&)`, which says why when it refuses, and `Value result() const` for its caller.

template <class Form>
Value openAs(const QString& name, bool modal, Workspace& workspace, const FormArguments& arguments)
{
    if constexpr (requires { Form::mayOpen(workspace); }) {
        if (!Form::mayOpen(workspace))
            return {};
    }
    std::unique_ptr<Form> form;
    if constexpr (std::is_constructible_v<Form, Workspace&, const FormArguments&>)
        form = std::make_unique<Form>(workspace, arguments);
    else
        form = std::make_unique<Form>(workspace);
    if (!arguments.title.isEmpty())
        form->setWindowTitle(arguments.title);

    if (!modal && !arguments.modal) {
        workspace.present(name, std::move(form));
        return {};
    }
    form->exec();
    if constexpr (requires { form->result(); })
        return form->result();
    return {};
}

template <class Form>
FormEntry modeless(const QString& name)
{
    return {name, std::bind_front(openAs<Form>, name, false)};
}

template <class Form>
FormEntry modal(const QString& name)
{
    return {name, std::bind_front(openAs<Form>, name, true)};
}

/// A function of (Workspace&, const FormArguments&), or of the workspace alone, that returns nothing.
template <class Function>
FormEntry procedure(const QString& name, Function function)
{
    return {name, [function](Workspace& workspace, const FormArguments& arguments) {
                if constexpr (std::is_invocable_v<Function, Workspace&>)
                    function(workspace);
                else
                    function(workspace, arguments);
                return Value();
            }};
}

} // namespace zan
