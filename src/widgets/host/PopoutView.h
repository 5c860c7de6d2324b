#pragma once

#include "widgets/host/ContextView.h"

namespace pelvane {

// The content of a widget's popout, or a page pushed onto it.
class PopoutView : public ContextView {
    Q_OBJECT
protected:
    using ContextView::ContextView;
};

} // namespace pelvane
