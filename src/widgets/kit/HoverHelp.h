#pragma once

class QWidget;

namespace pelvane {

// Lets the help texts (tooltips) of every view in `window` show though the window never becomes the
// active one, as the Dock's panel, its popouts, previews and stacks never do. A help text shows after
// the usual hover delay and goes when the pointer leaves its view, a button is pressed (a drag starts
// with one) or the window hides; it takes no keyboard and no click.
void showHelpWhileInactive(QWidget* window);

} // namespace pelvane
