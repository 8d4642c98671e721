// How a delete of a student or a column runs.
#pragma once

namespace editor {

// ASKED: the question on the message line first, and the recalculation of
// what the delete changes told to follow. QUIET: neither (a caller deleting
// many recalculates once at the end).
enum class DeleteMode { ASKED, QUIET };

}  // namespace editor
