#pragma once

#include "widgets/host/PopoutView.h"

namespace pelvane {

class ElidedLabel;
class PopoutContainer;
class PopoutHeader;

// The popout of a kind whose popout is not built yet: a standard popout card with the kind's title
// in its header and "Not built yet" below.
class NotBuiltPopout final : public PopoutView {
    Q_OBJECT
public:
    explicit NotBuiltPopout(WidgetContext context, QWidget* parent = nullptr);

    PopoutContainer* container() const { return m_container; }
    PopoutHeader* header() const { return m_header; }
    ElidedLabel* messageLabel() const { return m_message; }

protected:
    void contextChanged() override;

private:
    PopoutHeader* m_header;
    ElidedLabel* m_message;
    PopoutContainer* m_container;
};

} // namespace pelvane
