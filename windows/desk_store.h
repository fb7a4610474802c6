// The learner's desk store of the working folder, as the windows use it: one
// store per working folder, made on first use; a damaged file set aside is
// reported in a warning box; a failure of the database reaches the error
// guard as a WindowError with its Russian message.
#pragma once

#include <functional>

#include "desk/desk_store.h"

namespace quelmo::windows {

// The store of the current working folder. Tests that change folders get the
// store of the folder they are in.
desk::DeskStore& deskStore();

// Runs `action` on the store; a StoreError becomes a WindowError.
void withDesk(const std::function<void(desk::DeskStore&)>& action);

}  // namespace quelmo::windows
