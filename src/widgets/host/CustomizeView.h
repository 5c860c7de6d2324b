#pragma once

#include "widgets/host/ContextView.h"

namespace pelvane {

// A widget kind's own panel on the popout's customize page.
class CustomizeView : public ContextView {
    Q_OBJECT
protected:
    using ContextView::ContextView;
};

} // namespace pelvane
