#pragma once

namespace zan {

/// What the password of the login allows. Each role has the rights of those before it.
enum class Role { None, Ordinary, Privileged, Administrator };

} // namespace zan
