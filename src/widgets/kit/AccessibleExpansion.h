#pragma once

#include <functional>

class QAbstractButton;

namespace pelvane::Accessibility {

// A button that opens and closes what lies under it (a question of the help and its answer): read by
// a screen reader as a button that can expand, expanded or collapsed as `isExpanded` says, whose
// press action clicks it. Marked in the button's constructor, before it is first asked for.
void setExpandable(QAbstractButton* button, std::function<bool()> isExpanded);

// Tells screen readers that the button opened or closed.
void expansionChanged(QAbstractButton* button);

} // namespace pelvane::Accessibility
