#pragma once

namespace pelvane::Accessibility {

// From the call on, the list of every combo box is read by a screen reader as it is: shown and
// visible only while it is open (Qt's own reading calls a closed list and its entries showing). Its
// entries are list items named by their texts, the current one selected; pressing one chooses it.
// A combo box that cannot be typed in is called by its accessible name, its entry being its value.
void installComboLists();

} // namespace pelvane::Accessibility
