#pragma once

#include "widgets/host/WidgetView.h"

namespace pelvane {

class ElidedLabel;
class WidgetCard;

// The bar view of a kind whose widget is not built yet: its card with the kind's title. A click on
// one of a kind with a popout opens or closes the popout, as a built widget does.
class NotBuiltWidget final : public WidgetView {
    Q_OBJECT
public:
    explicit NotBuiltWidget(WidgetContext context, QWidget* parent = nullptr);

    ElidedLabel* titleLabel() const { return m_title; }

protected:
    void contextChanged() override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    WidgetCard* m_card;
    ElidedLabel* m_title;
};

} // namespace pelvane
