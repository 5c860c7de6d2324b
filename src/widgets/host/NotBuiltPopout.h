#pragma once

#include "widgets/host/PopoutView.h"

class QLabel;

namespace pelvane {

// The popout of a kind whose popout is not built yet: the kind's title and "Not built yet".
class NotBuiltPopout final : public PopoutView {
    Q_OBJECT
public:
    explicit NotBuiltPopout(WidgetContext context, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    QLabel* messageLabel() const { return m_message; }

protected:
    void contextChanged() override;

private:
    QLabel* m_title;
    QLabel* m_message;
};

} // namespace pelvane
