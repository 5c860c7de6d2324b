#pragma once

class QTabBar;

namespace pelvane::Accessibility {

// A tab bar read truly by a screen reader: each tab a page tab named by its text, the tab of the page
// shown selected, and focused only while the tab bar has the keyboard (Qt's own reading calls the
// current tab focused wherever the keyboard is); a tab's press action shows its page. Marked in the
// owner's constructor, before the bar is first asked for.
void setPageTabs(QTabBar* bar);

} // namespace pelvane::Accessibility
