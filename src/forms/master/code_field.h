#pragma once

#include "kit/window.h"
#include "payroll/master/code_lists.h"

namespace zan::master {

/// A code of an authority's list: typed, or picked through the button, with its name beside it. The lists that ship
/// are partial, so a well-formed code that the list lacks is taken too; one that ended before the tax year is not.
///
///     const CodeField feor = codeField(*this, field(&Zantovar::zan51), gaFeor(installation), ev);
///     page.row(feor.input, feor.pick, feor.name);
struct CodeField {
    Input& input;
    Button& pick; ///< Also Alt+Down in the field.
    Label& name;
};

CodeField codeField(Window& window, Input& input, CodeList codes, int year);

} // namespace zan::master
