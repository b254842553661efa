#pragma once

#include "core/error.h"

namespace zan {

/// Any exception as one of ours.
Error asError(const std::exception& failure);

/// The number by which a user can tell the developer what kind of failure it was.
int errorCode(const Error& error);
/// The bare name of the function that raised it.
QString procedureOf(const Error& error);

/// The lines in which a form that handles its own failures shows one: text, code, procedure and line.
QString describeError(const Error& error);

} // namespace zan
