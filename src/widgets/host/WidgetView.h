#pragma once

#include "widgets/host/ContextView.h"

namespace pelvane {

// A widget as the bar shows it.
class WidgetView : public ContextView {
    Q_OBJECT
protected:
    using ContextView::ContextView;
};

} // namespace pelvane
